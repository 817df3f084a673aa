-- velmora dump: table=vrstadok
insert into `vrstadok`(`id`,`opis`,`ui`,`izvjestajid`) values
("1","Faktura","izlaz","1"),
("2","Predračun","izlaz","12"),
("3","Otpremnica","izlaz","13"),
("5","Reklamacija","ulaz","14"),
("6","Fakturisana otpremnica","izlaz","13");
-- velmora dump end: rows=5
