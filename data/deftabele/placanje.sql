-- velmora dump: table=placanje
insert into `placanje`(`id`,`opis`,`id2`) values
("1","Gotovina","Gotovina"),
("2","Virman","Virman"),
("3","Kartica","Kartica"),
("4","Ček","Cek");
-- velmora dump end: rows=4
