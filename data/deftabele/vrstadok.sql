-- velmora dump: table=vrstadok
insert into `vrstadok`(`id`,`opis`,`ui`,`izvjestajid`) values
("1","Faktura","izlaz","1"),
("2","Predračun","izlaz","1"),
("3","Otpremnica","izlaz","1"),
("5","Reklamacija","ulaz","1"),
("6","Fakturisana otpremnica","izlaz","1");
-- velmora dump end: rows=5
