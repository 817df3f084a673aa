-- velmora dump: table=vrstadok
insert into `vrstadok`(`id`,`opis`,`ui`,`izvjestajid`) values
("1","Faktura","izlaz","1"),
("2","Predračun","izlaz","2"),
("3","Otpremnica","izlaz","3"),
("5","Reklamacija","ulaz","4"),
("6","Fakturisana otpremnica","izlaz","3");
-- velmora dump end: rows=5
