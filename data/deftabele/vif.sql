-- velmora dump: table=vif
insert into `vif`(`id`,`opis`,`kontoid`,`vnalid`) values
("1","Prodaja robe","6120","2"),
("2","Prodaja usluga","6150","2"),
("3","Ostali prihodi","6790","2");
-- velmora dump end: rows=3
