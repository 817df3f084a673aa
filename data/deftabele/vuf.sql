-- velmora dump: table=vuf
insert into `vuf`(`id`,`opis`,`kontoid`,`vnalid`) values
("1","Roba i materijal","1300","1"),
("2","Usluge","5490","1"),
("3","Osnovna sredstva","0230","1"),
("4","Uvoz robe","1300","1");
-- velmora dump end: rows=4
