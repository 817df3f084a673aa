-- velmora dump: table=txtsablon
insert into `txtsablon`(`id`,`tekst`,`uvdok_ids`) values
("1","Plaćanje po ugovoru u roku od #rokDana# dana","#1#"),
("2","Predračun važi 15 dana. Plaćanje unaprijed u roku od #rokDana# dana","#2#");
-- velmora dump end: rows=2
