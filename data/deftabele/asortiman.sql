-- velmora dump: table=asortiman
insert into `asortiman`(`id`,`opis`,`popust`,`porez`,`mozepopustp`) values
("1","Roba - PDV 17%","0","17","da"),
("2","Usluge - PDV 17%","0","17","da"),
("3","Oslobođeno PDV-a","0","0","ne");
-- velmora dump end: rows=3
