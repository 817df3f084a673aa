-- A small catalogue for a first look at the program: partners, articles and services.
insert into partner(naziv,pttbroj,mjesto,ulica,telefon,email,porbroj,identbroj,popust,rokpldana,oblast,drzava,racun) values
("Trgovina Čaršija d.o.o.","71000","Sarajevo","Ferhadija 12","033 220 110","info@carsija.ba","200123450008","4200123450008",0,15,"FBiH","BiH","1610000012345678"),
("Đurić i sinovi d.o.o.","78000","Banja Luka","Kralja Petra I 45","051 213 400","kontakt@djuric.ba","401234560001","4401234560001",2.5,30,"RS","BiH","5510000098765432"),
("Šumarija Žepče","72230","Žepče","Stjepana Radića 3","032 880 210","","218765430002","4218765430002",0,7,"FBiH","BiH","1990000055544433"),
("Hotel Neretva d.d.","88000","Mostar","Maršala Tita 7","036 555 010","recepcija@neretva.ba","227654320005","4227654320005",5,15,"FBiH","BiH","3380000011122233"),
("Ćevabdžinica Ćemal","75000","Tuzla","Trg slobode 2","035 250 300","","209876540009","4209876540009",0,7,"FBiH","BiH","1320000044455566");
insert into parmi(partnerid,mjisporuke) values (1,"Sarajevo, skladište Rajlovac"),(1,"Sarajevo, Ferhadija 12"),(4,"Mostar, Maršala Tita 7");
insert into artikal(barkod,naziv,mjera,cijena,asortimanid,cijenabp,kolpaketa,kat_br,nc) values
("3870001000011","Kafa mljevena 200 g","kom",4.68,1,4.00,20,"KAF-200",3.10),
("3870001000028","Čaj od šipka 20 kesica","kom",2.34,1,2.00,24,"CAJ-SIP",1.45),
("3870001000035","Šećer kristal 1 kg","kg",2.11,1,1.80,10,"SEC-1",1.50),
("3870001000042","Ulje suncokretovo 1 l","l",3.98,1,3.40,12,"ULJ-1",2.90),
("3870001000059","Džem od šljive 720 g","kom",5.85,1,5.00,6,"DZM-SLJ",3.90),
("3870001000066","Mlijeko trajno 2,8% 1 l","l",1.76,1,1.50,12,"MLJ-28",1.25),
("3870001000073","Brašno T-500 5 kg","kom",7.02,1,6.00,4,"BRA-500",5.10),
("3870001000080","Papirni ručnici 2/1","pak",3.51,1,3.00,8,"PAP-RUC",2.30);
insert into usluga(barkod,naziv,mjera,cijena,asortimanid,cijenabp,kat_br) values
("","Prevoz robe do kupca","km",1.17,2,1.00,"PRE-KM"),
("","Knjigovodstvene usluge - mjesečno","mj",351.00,2,300.00,"KNJ-MJ"),
("","Servis i održavanje opreme","sat",46.80,2,40.00,"SER-SAT"),
("","Najam prostora","mj",585.00,2,500.00,"NAJ-MJ");
