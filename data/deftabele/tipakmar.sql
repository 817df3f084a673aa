-- velmora dump: table=tipakmar
insert into `tipakmar`(`id`,`opis`) values
("1","Bez akcizne markice");
-- velmora dump end: rows=1
