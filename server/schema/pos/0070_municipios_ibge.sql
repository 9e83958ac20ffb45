-- The IBGE municipalities as the program ships them (data/municipios-ibge.csv, copied whole between
-- the $municipios$ marks by scripts/municipios-sql; a test checks that the two agree). Codes picked in
-- the windows are then the codes the fiscal documents carry. Rows already present take the table's
-- names; the version of the cached table goes up so every workstation fetches it again.
WITH arquivo (texto) AS (VALUES ($municipios$
codigo;municipio;uf;codigo_uf
1100015;Alta Floresta D'Oeste;RO;11
1100023;Ariquemes;RO;11
1100031;Cabixi;RO;11
1100049;Cacoal;RO;11
1100056;Cerejeiras;RO;11
1100064;Colorado do Oeste;RO;11
1100072;Corumbiara;RO;11
1100080;Costa Marques;RO;11
1100098;Espigão D'Oeste;RO;11
1100106;Guajará-Mirim;RO;11
1100114;Jaru;RO;11
1100122;Ji-Paraná;RO;11
1100130;Machadinho D'Oeste;RO;11
1100148;Nova Brasilândia D'Oeste;RO;11
1100155;Ouro Preto do Oeste;RO;11
1100189;Pimenta Bueno;RO;11
1100205;Porto Velho;RO;11
1100254;Presidente Médici;RO;11
1100262;Rio Crespo;RO;11
1100288;Rolim de Moura;RO;11
1100296;Santa Luzia D'Oeste;RO;11
1100304;Vilhena;RO;11
1100320;São Miguel do Guaporé;RO;11
1100338;Nova Mamoré;RO;11
1100346;Alvorada D'Oeste;RO;11
1100379;Alto Alegre dos Parecis;RO;11
1100403;Alto Paraíso;RO;11
1100452;Buritis;RO;11
1100502;Novo Horizonte do Oeste;RO;11
1100601;Cacaulândia;RO;11
1100700;Campo Novo de Rondônia;RO;11
1100809;Candeias do Jamari;RO;11
1100908;Castanheiras;RO;11
1100924;Chupinguaia;RO;11
1100940;Cujubim;RO;11
1101005;Governador Jorge Teixeira;RO;11
1101104;Itapuã do Oeste;RO;11
1101203;Ministro Andreazza;RO;11
1101302;Mirante da Serra;RO;11
1101401;Monte Negro;RO;11
1101435;Nova União;RO;11
1101450;Parecis;RO;11
1101468;Pimenteiras do Oeste;RO;11
1101476;Primavera de Rondônia;RO;11
1101484;São Felipe D'Oeste;RO;11
1101492;São Francisco do Guaporé;RO;11
1101500;Seringueiras;RO;11
1101559;Teixeirópolis;RO;11
1101609;Theobroma;RO;11
1101708;Urupá;RO;11
1101757;Vale do Anari;RO;11
1101807;Vale do Paraíso;RO;11
1200013;Acrelândia;AC;12
1200054;Assis Brasil;AC;12
1200104;Brasiléia;AC;12
1200138;Bujari;AC;12
1200179;Capixaba;AC;12
1200203;Cruzeiro do Sul;AC;12
1200252;Epitaciolândia;AC;12
1200302;Feijó;AC;12
1200328;Jordão;AC;12
1200336;Mâncio Lima;AC;12
1200344;Manoel Urbano;AC;12
1200351;Marechal Thaumaturgo;AC;12
1200385;Plácido de Castro;AC;12
1200393;Porto Walter;AC;12
1200401;Rio Branco;AC;12
1200427;Rodrigues Alves;AC;12
1200435;Santa Rosa do Purus;AC;12
1200450;Senador Guiomard;AC;12
1200500;Sena Madureira;AC;12
1200609;Tarauacá;AC;12
1200708;Xapuri;AC;12
1200807;Porto Acre;AC;12
1300029;Alvarães;AM;13
1300060;Amaturá;AM;13
1300086;Anamã;AM;13
1300102;Anori;AM;13
1300144;Apuí;AM;13
1300201;Atalaia do Norte;AM;13
1300300;Autazes;AM;13
1300409;Barcelos;AM;13
1300508;Barreirinha;AM;13
1300607;Benjamin Constant;AM;13
1300631;Beruri;AM;13
1300680;Boa Vista do Ramos;AM;13
1300706;Boca do Acre;AM;13
1300805;Borba;AM;13
1300839;Caapiranga;AM;13
1300904;Canutama;AM;13
1301001;Carauari;AM;13
1301100;Careiro;AM;13
1301159;Careiro da Várzea;AM;13
1301209;Coari;AM;13
1301308;Codajás;AM;13
1301407;Eirunepé;AM;13
1301506;Envira;AM;13
1301605;Fonte Boa;AM;13
1301654;Guajará;AM;13
1301704;Humaitá;AM;13
1301803;Ipixuna;AM;13
1301852;Iranduba;AM;13
1301902;Itacoatiara;AM;13
1301951;Itamarati;AM;13
1302009;Itapiranga;AM;13
1302108;Japurá;AM;13
1302207;Juruá;AM;13
1302306;Jutaí;AM;13
1302405;Lábrea;AM;13
1302504;Manacapuru;AM;13
1302553;Manaquiri;AM;13
1302603;Manaus;AM;13
1302702;Manicoré;AM;13
1302801;Maraã;AM;13
1302900;Maués;AM;13
1303007;Nhamundá;AM;13
1303106;Nova Olinda do Norte;AM;13
1303205;Novo Airão;AM;13
1303304;Novo Aripuanã;AM;13
1303403;Parintins;AM;13
1303502;Pauini;AM;13
1303536;Presidente Figueiredo;AM;13
1303569;Rio Preto da Eva;AM;13
1303601;Santa Isabel do Rio Negro;AM;13
1303700;Santo Antônio do Içá;AM;13
1303809;São Gabriel da Cachoeira;AM;13
1303908;São Paulo de Olivença;AM;13
1303957;São Sebastião do Uatumã;AM;13
1304005;Silves;AM;13
1304062;Tabatinga;AM;13
1304104;Tapauá;AM;13
1304203;Tefé;AM;13
1304237;Tonantins;AM;13
1304260;Uarini;AM;13
1304302;Urucará;AM;13
1304401;Urucurituba;AM;13
1400027;Amajari;RR;14
1400050;Alto Alegre;RR;14
1400100;Boa Vista;RR;14
1400159;Bonfim;RR;14
1400175;Cantá;RR;14
1400209;Caracaraí;RR;14
1400233;Caroebe;RR;14
1400282;Iracema;RR;14
1400308;Mucajaí;RR;14
1400407;Normandia;RR;14
1400456;Pacaraima;RR;14
1400472;Rorainópolis;RR;14
1400506;São João da Baliza;RR;14
1400605;São Luiz;RR;14
1400704;Uiramutã;RR;14
1500107;Abaetetuba;PA;15
1500131;Abel Figueiredo;PA;15
1500206;Acará;PA;15
1500305;Afuá;PA;15
1500347;Água Azul do Norte;PA;15
1500404;Alenquer;PA;15
1500503;Almeirim;PA;15
1500602;Altamira;PA;15
1500701;Anajás;PA;15
1500800;Ananindeua;PA;15
1500859;Anapu;PA;15
1500909;Augusto Corrêa;PA;15
1500958;Aurora do Pará;PA;15
1501006;Aveiro;PA;15
1501105;Bagre;PA;15
1501204;Baião;PA;15
1501253;Bannach;PA;15
1501303;Barcarena;PA;15
1501402;Belém;PA;15
1501451;Belterra;PA;15
1501501;Benevides;PA;15
1501576;Bom Jesus do Tocantins;PA;15
1501600;Bonito;PA;15
1501709;Bragança;PA;15
1501725;Brasil Novo;PA;15
1501758;Brejo Grande do Araguaia;PA;15
1501782;Breu Branco;PA;15
1501808;Breves;PA;15
1501907;Bujaru;PA;15
1501956;Cachoeira do Piriá;PA;15
1502004;Cachoeira do Arari;PA;15
1502103;Cametá;PA;15
1502152;Canaã dos Carajás;PA;15
1502202;Capanema;PA;15
1502301;Capitão Poço;PA;15
1502400;Castanhal;PA;15
1502509;Chaves;PA;15
1502608;Colares;PA;15
1502707;Conceição do Araguaia;PA;15
1502756;Concórdia do Pará;PA;15
1502764;Cumaru do Norte;PA;15
1502772;Curionópolis;PA;15
1502806;Curralinho;PA;15
1502855;Curuá;PA;15
1502905;Curuçá;PA;15
1502939;Dom Eliseu;PA;15
1502954;Eldorado dos Carajás;PA;15
1503002;Faro;PA;15
1503044;Floresta do Araguaia;PA;15
1503077;Garrafão do Norte;PA;15
1503093;Goianésia do Pará;PA;15
1503101;Gurupá;PA;15
1503200;Igarapé-Açu;PA;15
1503309;Igarapé-Miri;PA;15
1503408;Inhangapi;PA;15
1503457;Ipixuna do Pará;PA;15
1503507;Irituia;PA;15
1503606;Itaituba;PA;15
1503705;Itupiranga;PA;15
1503754;Jacareacanga;PA;15
1503804;Jacundá;PA;15
1503903;Juruti;PA;15
1504000;Limoeiro do Ajuru;PA;15
1504059;Mãe do Rio;PA;15
1504109;Magalhães Barata;PA;15
1504208;Marabá;PA;15
1504307;Maracanã;PA;15
1504406;Marapanim;PA;15
1504422;Marituba;PA;15
1504455;Medicilândia;PA;15
1504505;Melgaço;PA;15
1504604;Mocajuba;PA;15
1504703;Moju;PA;15
1504752;Mojuí dos Campos;PA;15
1504802;Monte Alegre;PA;15
1504901;Muaná;PA;15
1504950;Nova Esperança do Piriá;PA;15
1504976;Nova Ipixuna;PA;15
1505007;Nova Timboteua;PA;15
1505031;Novo Progresso;PA;15
1505064;Novo Repartimento;PA;15
1505106;Óbidos;PA;15
1505205;Oeiras do Pará;PA;15
1505304;Oriximiná;PA;15
1505403;Ourém;PA;15
1505437;Ourilândia do Norte;PA;15
1505486;Pacajá;PA;15
1505494;Palestina do Pará;PA;15
1505502;Paragominas;PA;15
1505536;Parauapebas;PA;15
1505551;Pau D'Arco;PA;15
1505601;Peixe-Boi;PA;15
1505635;Piçarra;PA;15
1505650;Placas;PA;15
1505700;Ponta de Pedras;PA;15
1505809;Portel;PA;15
1505908;Porto de Moz;PA;15
1506005;Prainha;PA;15
1506104;Primavera;PA;15
1506112;Quatipuru;PA;15
1506138;Redenção;PA;15
1506161;Rio Maria;PA;15
1506187;Rondon do Pará;PA;15
1506195;Rurópolis;PA;15
1506203;Salinópolis;PA;15
1506302;Salvaterra;PA;15
1506351;Santa Bárbara do Pará;PA;15
1506401;Santa Cruz do Arari;PA;15
1506500;Santa Isabel do Pará;PA;15
1506559;Santa Luzia do Pará;PA;15
1506583;Santa Maria das Barreiras;PA;15
1506609;Santa Maria do Pará;PA;15
1506708;Santana do Araguaia;PA;15
1506807;Santarém;PA;15
1506906;Santarém Novo;PA;15
1507003;Santo Antônio do Tauá;PA;15
1507102;São Caetano de Odivelas;PA;15
1507151;São Domingos do Araguaia;PA;15
1507201;São Domingos do Capim;PA;15
1507300;São Félix do Xingu;PA;15
1507409;São Francisco do Pará;PA;15
1507458;São Geraldo do Araguaia;PA;15
1507466;São João da Ponta;PA;15
1507474;São João de Pirabas;PA;15
1507508;São João do Araguaia;PA;15
1507607;São Miguel do Guamá;PA;15
1507706;São Sebastião da Boa Vista;PA;15
1507755;Sapucaia;PA;15
1507805;Senador José Porfírio;PA;15
1507904;Soure;PA;15
1507953;Tailândia;PA;15
1507961;Terra Alta;PA;15
1507979;Terra Santa;PA;15
1508001;Tomé-Açu;PA;15
1508035;Tracuateua;PA;15
1508050;Trairão;PA;15
1508084;Tucumã;PA;15
1508100;Tucuruí;PA;15
1508126;Ulianópolis;PA;15
1508159;Uruará;PA;15
1508209;Vigia;PA;15
1508308;Viseu;PA;15
1508357;Vitória do Xingu;PA;15
1508407;Xinguara;PA;15
1600055;Serra do Navio;AP;16
1600105;Amapá;AP;16
1600154;Pedra Branca do Amapari;AP;16
1600204;Calçoene;AP;16
1600212;Cutias;AP;16
1600238;Ferreira Gomes;AP;16
1600253;Itaubal;AP;16
1600279;Laranjal do Jari;AP;16
1600303;Macapá;AP;16
1600402;Mazagão;AP;16
1600501;Oiapoque;AP;16
1600535;Porto Grande;AP;16
1600550;Pracuúba;AP;16
1600600;Santana;AP;16
1600709;Tartarugalzinho;AP;16
1600808;Vitória do Jari;AP;16
1700251;Abreulândia;TO;17
1700301;Aguiarnópolis;TO;17
1700350;Aliança do Tocantins;TO;17
1700400;Almas;TO;17
1700707;Alvorada;TO;17
1701002;Ananás;TO;17
1701051;Angico;TO;17
1701101;Aparecida do Rio Negro;TO;17
1701309;Aragominas;TO;17
1701903;Araguacema;TO;17
1702000;Araguaçu;TO;17
1702109;Araguaína;TO;17
1702158;Araguanã;TO;17
1702208;Araguatins;TO;17
1702307;Arapoema;TO;17
1702406;Arraias;TO;17
1702554;Augustinópolis;TO;17
1702703;Aurora do Tocantins;TO;17
1702901;Axixá do Tocantins;TO;17
1703008;Babaçulândia;TO;17
1703057;Bandeirantes do Tocantins;TO;17
1703073;Barra do Ouro;TO;17
1703107;Barrolândia;TO;17
1703206;Bernardo Sayão;TO;17
1703305;Bom Jesus do Tocantins;TO;17
1703602;Brasilândia do Tocantins;TO;17
1703701;Brejinho de Nazaré;TO;17
1703800;Buriti do Tocantins;TO;17
1703826;Cachoeirinha;TO;17
1703842;Campos Lindos;TO;17
1703867;Cariri do Tocantins;TO;17
1703883;Carmolândia;TO;17
1703891;Carrasco Bonito;TO;17
1703909;Caseara;TO;17
1704105;Centenário;TO;17
1704600;Chapada de Areia;TO;17
1705102;Chapada da Natividade;TO;17
1705508;Colinas do Tocantins;TO;17
1705557;Combinado;TO;17
1705607;Conceição do Tocantins;TO;17
1706001;Couto Magalhães;TO;17
1706100;Cristalândia;TO;17
1706258;Crixás do Tocantins;TO;17
1706506;Darcinópolis;TO;17
1707009;Dianópolis;TO;17
1707108;Divinópolis do Tocantins;TO;17
1707207;Dois Irmãos do Tocantins;TO;17
1707306;Dueré;TO;17
1707405;Esperantina;TO;17
1707553;Fátima;TO;17
1707652;Figueirópolis;TO;17
1707702;Filadélfia;TO;17
1708205;Formoso do Araguaia;TO;17
1708254;Fortaleza do Tabocão;TO;17
1708304;Goianorte;TO;17
1709005;Goiatins;TO;17
1709302;Guaraí;TO;17
1709500;Gurupi;TO;17
1709807;Ipueiras;TO;17
1710508;Itacajá;TO;17
1710706;Itaguatins;TO;17
1710904;Itapiratins;TO;17
1711100;Itaporã do Tocantins;TO;17
1711506;Jaú do Tocantins;TO;17
1711803;Juarina;TO;17
1711902;Lagoa da Confusão;TO;17
1711951;Lagoa do Tocantins;TO;17
1712009;Lajeado;TO;17
1712157;Lavandeira;TO;17
1712405;Lizarda;TO;17
1712454;Luzinópolis;TO;17
1712504;Marianópolis do Tocantins;TO;17
1712702;Mateiros;TO;17
1712801;Maurilândia do Tocantins;TO;17
1713205;Miracema do Tocantins;TO;17
1713304;Miranorte;TO;17
1713601;Monte do Carmo;TO;17
1713700;Monte Santo do Tocantins;TO;17
1713809;Palmeiras do Tocantins;TO;17
1713957;Muricilândia;TO;17
1714203;Natividade;TO;17
1714302;Nazaré;TO;17
1714880;Nova Olinda;TO;17
1715002;Nova Rosalândia;TO;17
1715101;Novo Acordo;TO;17
1715150;Novo Alegre;TO;17
1715259;Novo Jardim;TO;17
1715507;Oliveira de Fátima;TO;17
1715705;Palmeirante;TO;17
1715754;Palmeirópolis;TO;17
1716109;Paraíso do Tocantins;TO;17
1716208;Paranã;TO;17
1716307;Pau D'Arco;TO;17
1716505;Pedro Afonso;TO;17
1716604;Peixe;TO;17
1716653;Pequizeiro;TO;17
1716703;Colméia;TO;17
1717008;Pindorama do Tocantins;TO;17
1717206;Piraquê;TO;17
1717503;Pium;TO;17
1717800;Ponte Alta do Bom Jesus;TO;17
1717909;Ponte Alta do Tocantins;TO;17
1718006;Porto Alegre do Tocantins;TO;17
1718204;Porto Nacional;TO;17
1718303;Praia Norte;TO;17
1718402;Presidente Kennedy;TO;17
1718451;Pugmil;TO;17
1718501;Recursolândia;TO;17
1718550;Riachinho;TO;17
1718659;Rio da Conceição;TO;17
1718709;Rio dos Bois;TO;17
1718758;Rio Sono;TO;17
1718808;Sampaio;TO;17
1718840;Sandolândia;TO;17
1718865;Santa Fé do Araguaia;TO;17
1718881;Santa Maria do Tocantins;TO;17
1718899;Santa Rita do Tocantins;TO;17
1718907;Santa Rosa do Tocantins;TO;17
1719004;Santa Tereza do Tocantins;TO;17
1720002;Santa Terezinha do Tocantins;TO;17
1720101;São Bento do Tocantins;TO;17
1720150;São Félix do Tocantins;TO;17
1720200;São Miguel do Tocantins;TO;17
1720259;São Salvador do Tocantins;TO;17
1720309;São Sebastião do Tocantins;TO;17
1720499;São Valério;TO;17
1720655;Silvanópolis;TO;17
1720804;Sítio Novo do Tocantins;TO;17
1720853;Sucupira;TO;17
1720903;Taguatinga;TO;17
1720937;Taipas do Tocantins;TO;17
1720978;Talismã;TO;17
1721000;Palmas;TO;17
1721109;Tocantínia;TO;17
1721208;Tocantinópolis;TO;17
1721257;Tupirama;TO;17
1721307;Tupiratins;TO;17
1722081;Wanderlândia;TO;17
1722107;Xambioá;TO;17
2100055;Açailândia;MA;21
2100105;Afonso Cunha;MA;21
2100154;Água Doce do Maranhão;MA;21
2100204;Alcântara;MA;21
2100303;Aldeias Altas;MA;21
2100402;Altamira do Maranhão;MA;21
2100436;Alto Alegre do Maranhão;MA;21
2100477;Alto Alegre do Pindaré;MA;21
2100501;Alto Parnaíba;MA;21
2100550;Amapá do Maranhão;MA;21
2100600;Amarante do Maranhão;MA;21
2100709;Anajatuba;MA;21
2100808;Anapurus;MA;21
2100832;Apicum-Açu;MA;21
2100873;Araguanã;MA;21
2100907;Araioses;MA;21
2100956;Arame;MA;21
2101004;Arari;MA;21
2101103;Axixá;MA;21
2101202;Bacabal;MA;21
2101251;Bacabeira;MA;21
2101301;Bacuri;MA;21
2101350;Bacurituba;MA;21
2101400;Balsas;MA;21
2101509;Barão de Grajaú;MA;21
2101608;Barra do Corda;MA;21
2101707;Barreirinhas;MA;21
2101731;Belágua;MA;21
2101772;Bela Vista do Maranhão;MA;21
2101806;Benedito Leite;MA;21
2101905;Bequimão;MA;21
2101939;Bernardo do Mearim;MA;21
2101970;Boa Vista do Gurupi;MA;21
2102002;Bom Jardim;MA;21
2102036;Bom Jesus das Selvas;MA;21
2102077;Bom Lugar;MA;21
2102101;Brejo;MA;21
2102150;Brejo de Areia;MA;21
2102200;Buriti;MA;21
2102309;Buriti Bravo;MA;21
2102325;Buriticupu;MA;21
2102358;Buritirana;MA;21
2102374;Cachoeira Grande;MA;21
2102408;Cajapió;MA;21
2102507;Cajari;MA;21
2102556;Campestre do Maranhão;MA;21
2102606;Cândido Mendes;MA;21
2102705;Cantanhede;MA;21
2102754;Capinzal do Norte;MA;21
2102804;Carolina;MA;21
2102903;Carutapera;MA;21
2103000;Caxias;MA;21
2103109;Cedral;MA;21
2103125;Central do Maranhão;MA;21
2103158;Centro do Guilherme;MA;21
2103174;Centro Novo do Maranhão;MA;21
2103208;Chapadinha;MA;21
2103257;Cidelândia;MA;21
2103307;Codó;MA;21
2103406;Coelho Neto;MA;21
2103505;Colinas;MA;21
2103554;Conceição do Lago-Açu;MA;21
2103604;Coroatá;MA;21
2103703;Cururupu;MA;21
2103752;Davinópolis;MA;21
2103802;Dom Pedro;MA;21
2103901;Duque Bacelar;MA;21
2104008;Esperantinópolis;MA;21
2104057;Estreito;MA;21
2104073;Feira Nova do Maranhão;MA;21
2104081;Fernando Falcão;MA;21
2104099;Formosa da Serra Negra;MA;21
2104107;Fortaleza dos Nogueiras;MA;21
2104206;Fortuna;MA;21
2104305;Godofredo Viana;MA;21
2104404;Gonçalves Dias;MA;21
2104503;Governador Archer;MA;21
2104552;Governador Edison Lobão;MA;21
2104602;Governador Eugênio Barros;MA;21
2104628;Governador Luiz Rocha;MA;21
2104651;Governador Newton Bello;MA;21
2104677;Governador Nunes Freire;MA;21
2104701;Graça Aranha;MA;21
2104800;Grajaú;MA;21
2104909;Guimarães;MA;21
2105005;Humberto de Campos;MA;21
2105104;Icatu;MA;21
2105153;Igarapé do Meio;MA;21
2105203;Igarapé Grande;MA;21
2105302;Imperatriz;MA;21
2105351;Itaipava do Grajaú;MA;21
2105401;Itapecuru Mirim;MA;21
2105427;Itinga do Maranhão;MA;21
2105450;Jatobá;MA;21
2105476;Jenipapo dos Vieiras;MA;21
2105500;João Lisboa;MA;21
2105609;Joselândia;MA;21
2105658;Junco do Maranhão;MA;21
2105708;Lago da Pedra;MA;21
2105807;Lago do Junco;MA;21
2105906;Lago Verde;MA;21
2105922;Lagoa do Mato;MA;21
2105948;Lago dos Rodrigues;MA;21
2105963;Lagoa Grande do Maranhão;MA;21
2105989;Lajeado Novo;MA;21
2106003;Lima Campos;MA;21
2106102;Loreto;MA;21
2106201;Luís Domingues;MA;21
2106300;Magalhães de Almeida;MA;21
2106326;Maracaçumé;MA;21
2106359;Marajá do Sena;MA;21
2106375;Maranhãozinho;MA;21
2106409;Mata Roma;MA;21
2106508;Matinha;MA;21
2106607;Matões;MA;21
2106631;Matões do Norte;MA;21
2106672;Milagres do Maranhão;MA;21
2106706;Mirador;MA;21
2106755;Miranda do Norte;MA;21
2106805;Mirinzal;MA;21
2106904;Monção;MA;21
2107001;Montes Altos;MA;21
2107100;Morros;MA;21
2107209;Nina Rodrigues;MA;21
2107258;Nova Colinas;MA;21
2107308;Nova Iorque;MA;21
2107357;Nova Olinda do Maranhão;MA;21
2107407;Olho d'Água das Cunhãs;MA;21
2107456;Olinda Nova do Maranhão;MA;21
2107506;Paço do Lumiar;MA;21
2107605;Palmeirândia;MA;21
2107704;Paraibano;MA;21
2107803;Parnarama;MA;21
2107902;Passagem Franca;MA;21
2108009;Pastos Bons;MA;21
2108058;Paulino Neves;MA;21
2108108;Paulo Ramos;MA;21
2108207;Pedreiras;MA;21
2108256;Pedro do Rosário;MA;21
2108306;Penalva;MA;21
2108405;Peri Mirim;MA;21
2108454;Peritoró;MA;21
2108504;Pindaré-Mirim;MA;21
2108603;Pinheiro;MA;21
2108702;Pio XII;MA;21
2108801;Pirapemas;MA;21
2108900;Poção de Pedras;MA;21
2109007;Porto Franco;MA;21
2109056;Porto Rico do Maranhão;MA;21
2109106;Presidente Dutra;MA;21
2109205;Presidente Juscelino;MA;21
2109239;Presidente Médici;MA;21
2109270;Presidente Sarney;MA;21
2109304;Presidente Vargas;MA;21
2109403;Primeira Cruz;MA;21
2109452;Raposa;MA;21
2109502;Riachão;MA;21
2109551;Ribamar Fiquene;MA;21
2109601;Rosário;MA;21
2109700;Sambaíba;MA;21
2109759;Santa Filomena do Maranhão;MA;21
2109809;Santa Helena;MA;21
2109908;Santa Inês;MA;21
2110005;Santa Luzia;MA;21
2110039;Santa Luzia do Paruá;MA;21
2110104;Santa Quitéria do Maranhão;MA;21
2110203;Santa Rita;MA;21
2110237;Santana do Maranhão;MA;21
2110278;Santo Amaro do Maranhão;MA;21
2110302;Santo Antônio dos Lopes;MA;21
2110401;São Benedito do Rio Preto;MA;21
2110500;São Bento;MA;21
2110609;São Bernardo;MA;21
2110658;São Domingos do Azeitão;MA;21
2110708;São Domingos do Maranhão;MA;21
2110807;São Félix de Balsas;MA;21
2110856;São Francisco do Brejão;MA;21
2110906;São Francisco do Maranhão;MA;21
2111003;São João Batista;MA;21
2111029;São João do Carú;MA;21
2111052;São João do Paraíso;MA;21
2111078;São João do Soter;MA;21
2111102;São João dos Patos;MA;21
2111201;São José de Ribamar;MA;21
2111250;São José dos Basílios;MA;21
2111300;São Luís;MA;21
2111409;São Luís Gonzaga do Maranhão;MA;21
2111508;São Mateus do Maranhão;MA;21
2111532;São Pedro da Água Branca;MA;21
2111573;São Pedro dos Crentes;MA;21
2111607;São Raimundo das Mangabeiras;MA;21
2111631;São Raimundo do Doca Bezerra;MA;21
2111672;São Roberto;MA;21
2111706;São Vicente Ferrer;MA;21
2111722;Satubinha;MA;21
2111748;Senador Alexandre Costa;MA;21
2111763;Senador La Rocque;MA;21
2111789;Serrano do Maranhão;MA;21
2111805;Sítio Novo;MA;21
2111904;Sucupira do Norte;MA;21
2111953;Sucupira do Riachão;MA;21
2112001;Tasso Fragoso;MA;21
2112100;Timbiras;MA;21
2112209;Timon;MA;21
2112233;Trizidela do Vale;MA;21
2112274;Tufilândia;MA;21
2112308;Tuntum;MA;21
2112407;Turiaçu;MA;21
2112456;Turilândia;MA;21
2112506;Tutóia;MA;21
2112605;Urbano Santos;MA;21
2112704;Vargem Grande;MA;21
2112803;Viana;MA;21
2112852;Vila Nova dos Martírios;MA;21
2112902;Vitória do Mearim;MA;21
2113009;Vitorino Freire;MA;21
2114007;Zé Doca;MA;21
2200053;Acauã;PI;22
2200103;Agricolândia;PI;22
2200202;Água Branca;PI;22
2200251;Alagoinha do Piauí;PI;22
2200277;Alegrete do Piauí;PI;22
2200301;Alto Longá;PI;22
2200400;Altos;PI;22
2200459;Alvorada do Gurguéia;PI;22
2200509;Amarante;PI;22
2200608;Angical do Piauí;PI;22
2200707;Anísio de Abreu;PI;22
2200806;Antônio Almeida;PI;22
2200905;Aroazes;PI;22
2200954;Aroeiras do Itaim;PI;22
2201002;Arraial;PI;22
2201051;Assunção do Piauí;PI;22
2201101;Avelino Lopes;PI;22
2201150;Baixa Grande do Ribeiro;PI;22
2201176;Barra D'Alcântara;PI;22
2201200;Barras;PI;22
2201309;Barreiras do Piauí;PI;22
2201408;Barro Duro;PI;22
2201507;Batalha;PI;22
2201556;Bela Vista do Piauí;PI;22
2201572;Belém do Piauí;PI;22
2201606;Beneditinos;PI;22
2201705;Bertolínia;PI;22
2201739;Betânia do Piauí;PI;22
2201770;Boa Hora;PI;22
2201804;Bocaina;PI;22
2201903;Bom Jesus;PI;22
2201919;Bom Princípio do Piauí;PI;22
2201929;Bonfim do Piauí;PI;22
2201945;Boqueirão do Piauí;PI;22
2201960;Brasileira;PI;22
2201988;Brejo do Piauí;PI;22
2202000;Buriti dos Lopes;PI;22
2202026;Buriti dos Montes;PI;22
2202059;Cabeceiras do Piauí;PI;22
2202075;Cajazeiras do Piauí;PI;22
2202083;Cajueiro da Praia;PI;22
2202091;Caldeirão Grande do Piauí;PI;22
2202109;Campinas do Piauí;PI;22
2202117;Campo Alegre do Fidalgo;PI;22
2202133;Campo Grande do Piauí;PI;22
2202174;Campo Largo do Piauí;PI;22
2202208;Campo Maior;PI;22
2202251;Canavieira;PI;22
2202307;Canto do Buriti;PI;22
2202406;Capitão de Campos;PI;22
2202455;Capitão Gervásio Oliveira;PI;22
2202505;Caracol;PI;22
2202539;Caraúbas do Piauí;PI;22
2202554;Caridade do Piauí;PI;22
2202604;Castelo do Piauí;PI;22
2202653;Caxingó;PI;22
2202703;Cocal;PI;22
2202711;Cocal de Telha;PI;22
2202729;Cocal dos Alves;PI;22
2202737;Coivaras;PI;22
2202752;Colônia do Gurguéia;PI;22
2202778;Colônia do Piauí;PI;22
2202802;Conceição do Canindé;PI;22
2202851;Coronel José Dias;PI;22
2202901;Corrente;PI;22
2203008;Cristalândia do Piauí;PI;22
2203107;Cristino Castro;PI;22
2203206;Curimatá;PI;22
2203230;Currais;PI;22
2203255;Curralinhos;PI;22
2203271;Curral Novo do Piauí;PI;22
2203305;Demerval Lobão;PI;22
2203354;Dirceu Arcoverde;PI;22
2203404;Dom Expedito Lopes;PI;22
2203420;Domingos Mourão;PI;22
2203453;Dom Inocêncio;PI;22
2203503;Elesbão Veloso;PI;22
2203602;Eliseu Martins;PI;22
2203701;Esperantina;PI;22
2203750;Fartura do Piauí;PI;22
2203800;Flores do Piauí;PI;22
2203859;Floresta do Piauí;PI;22
2203909;Floriano;PI;22
2204006;Francinópolis;PI;22
2204105;Francisco Ayres;PI;22
2204154;Francisco Macedo;PI;22
2204204;Francisco Santos;PI;22
2204303;Fronteiras;PI;22
2204352;Geminiano;PI;22
2204402;Gilbués;PI;22
2204501;Guadalupe;PI;22
2204550;Guaribas;PI;22
2204600;Hugo Napoleão;PI;22
2204659;Ilha Grande;PI;22
2204709;Inhuma;PI;22
2204808;Ipiranga do Piauí;PI;22
2204907;Isaías Coelho;PI;22
2205003;Itainópolis;PI;22
2205102;Itaueira;PI;22
2205151;Jacobina do Piauí;PI;22
2205201;Jaicós;PI;22
2205250;Jardim do Mulato;PI;22
2205276;Jatobá do Piauí;PI;22
2205300;Jerumenha;PI;22
2205359;João Costa;PI;22
2205409;Joaquim Pires;PI;22
2205458;Joca Marques;PI;22
2205508;José de Freitas;PI;22
2205516;Juazeiro do Piauí;PI;22
2205524;Júlio Borges;PI;22
2205532;Jurema;PI;22
2205540;Lagoinha do Piauí;PI;22
2205557;Lagoa Alegre;PI;22
2205565;Lagoa do Barro do Piauí;PI;22
2205573;Lagoa de São Francisco;PI;22
2205581;Lagoa do Piauí;PI;22
2205599;Lagoa do Sítio;PI;22
2205607;Landri Sales;PI;22
2205706;Luís Correia;PI;22
2205805;Luzilândia;PI;22
2205854;Madeiro;PI;22
2205904;Manoel Emídio;PI;22
2205953;Marcolândia;PI;22
2206001;Marcos Parente;PI;22
2206050;Massapê do Piauí;PI;22
2206100;Matias Olímpio;PI;22
2206209;Miguel Alves;PI;22
2206308;Miguel Leão;PI;22
2206357;Milton Brandão;PI;22
2206407;Monsenhor Gil;PI;22
2206506;Monsenhor Hipólito;PI;22
2206605;Monte Alegre do Piauí;PI;22
2206654;Morro Cabeça no Tempo;PI;22
2206670;Morro do Chapéu do Piauí;PI;22
2206696;Murici dos Portelas;PI;22
2206704;Nazaré do Piauí;PI;22
2206720;Nazária;PI;22
2206753;Nossa Senhora de Nazaré;PI;22
2206803;Nossa Senhora dos Remédios;PI;22
2206902;Novo Oriente do Piauí;PI;22
2206951;Novo Santo Antônio;PI;22
2207009;Oeiras;PI;22
2207108;Olho D'Água do Piauí;PI;22
2207207;Padre Marcos;PI;22
2207306;Paes Landim;PI;22
2207355;Pajeú do Piauí;PI;22
2207405;Palmeira do Piauí;PI;22
2207504;Palmeirais;PI;22
2207553;Paquetá;PI;22
2207603;Parnaguá;PI;22
2207702;Parnaíba;PI;22
2207751;Passagem Franca do Piauí;PI;22
2207777;Patos do Piauí;PI;22
2207793;Pau D'Arco do Piauí;PI;22
2207801;Paulistana;PI;22
2207850;Pavussu;PI;22
2207900;Pedro II;PI;22
2207934;Pedro Laurentino;PI;22
2207959;Nova Santa Rita;PI;22
2208007;Picos;PI;22
2208106;Pimenteiras;PI;22
2208205;Pio IX;PI;22
2208304;Piracuruca;PI;22
2208403;Piripiri;PI;22
2208502;Porto;PI;22
2208551;Porto Alegre do Piauí;PI;22
2208601;Prata do Piauí;PI;22
2208650;Queimada Nova;PI;22
2208700;Redenção do Gurguéia;PI;22
2208809;Regeneração;PI;22
2208858;Riacho Frio;PI;22
2208874;Ribeira do Piauí;PI;22
2208908;Ribeiro Gonçalves;PI;22
2209005;Rio Grande do Piauí;PI;22
2209104;Santa Cruz do Piauí;PI;22
2209153;Santa Cruz dos Milagres;PI;22
2209203;Santa Filomena;PI;22
2209302;Santa Luz;PI;22
2209351;Santana do Piauí;PI;22
2209377;Santa Rosa do Piauí;PI;22
2209401;Santo Antônio de Lisboa;PI;22
2209450;Santo Antônio dos Milagres;PI;22
2209500;Santo Inácio do Piauí;PI;22
2209559;São Braz do Piauí;PI;22
2209609;São Félix do Piauí;PI;22
2209658;São Francisco de Assis do Piauí;PI;22
2209708;São Francisco do Piauí;PI;22
2209757;São Gonçalo do Gurguéia;PI;22
2209807;São Gonçalo do Piauí;PI;22
2209856;São João da Canabrava;PI;22
2209872;São João da Fronteira;PI;22
2209906;São João da Serra;PI;22
2209955;São João da Varjota;PI;22
2209971;São João do Arraial;PI;22
2210003;São João do Piauí;PI;22
2210052;São José do Divino;PI;22
2210102;São José do Peixe;PI;22
2210201;São José do Piauí;PI;22
2210300;São Julião;PI;22
2210359;São Lourenço do Piauí;PI;22
2210375;São Luis do Piauí;PI;22
2210383;São Miguel da Baixa Grande;PI;22
2210391;São Miguel do Fidalgo;PI;22
2210409;São Miguel do Tapuio;PI;22
2210508;São Pedro do Piauí;PI;22
2210607;São Raimundo Nonato;PI;22
2210623;Sebastião Barros;PI;22
2210631;Sebastião Leal;PI;22
2210656;Sigefredo Pacheco;PI;22
2210706;Simões;PI;22
2210805;Simplício Mendes;PI;22
2210904;Socorro do Piauí;PI;22
2210938;Sussuapara;PI;22
2210953;Tamboril do Piauí;PI;22
2210979;Tanque do Piauí;PI;22
2211001;Teresina;PI;22
2211100;União;PI;22
2211209;Uruçuí;PI;22
2211308;Valença do Piauí;PI;22
2211357;Várzea Branca;PI;22
2211407;Várzea Grande;PI;22
2211506;Vera Mendes;PI;22
2211605;Vila Nova do Piauí;PI;22
2211704;Wall Ferraz;PI;22
2300101;Abaiara;CE;23
2300150;Acarape;CE;23
2300200;Acaraú;CE;23
2300309;Acopiara;CE;23
2300408;Aiuaba;CE;23
2300507;Alcântaras;CE;23
2300606;Altaneira;CE;23
2300705;Alto Santo;CE;23
2300754;Amontada;CE;23
2300804;Antonina do Norte;CE;23
2300903;Apuiarés;CE;23
2301000;Aquiraz;CE;23
2301109;Aracati;CE;23
2301208;Aracoiaba;CE;23
2301257;Ararendá;CE;23
2301307;Araripe;CE;23
2301406;Aratuba;CE;23
2301505;Arneiroz;CE;23
2301604;Assaré;CE;23
2301703;Aurora;CE;23
2301802;Baixio;CE;23
2301851;Banabuiú;CE;23
2301901;Barbalha;CE;23
2301950;Barreira;CE;23
2302008;Barro;CE;23
2302057;Barroquinha;CE;23
2302107;Baturité;CE;23
2302206;Beberibe;CE;23
2302305;Bela Cruz;CE;23
2302404;Boa Viagem;CE;23
2302503;Brejo Santo;CE;23
2302602;Camocim;CE;23
2302701;Campos Sales;CE;23
2302800;Canindé;CE;23
2302909;Capistrano;CE;23
2303006;Caridade;CE;23
2303105;Cariré;CE;23
2303204;Caririaçu;CE;23
2303303;Cariús;CE;23
2303402;Carnaubal;CE;23
2303501;Cascavel;CE;23
2303600;Catarina;CE;23
2303659;Catunda;CE;23
2303709;Caucaia;CE;23
2303808;Cedro;CE;23
2303907;Chaval;CE;23
2303931;Choró;CE;23
2303956;Chorozinho;CE;23
2304004;Coreaú;CE;23
2304103;Crateús;CE;23
2304202;Crato;CE;23
2304236;Croatá;CE;23
2304251;Cruz;CE;23
2304269;Deputado Irapuan Pinheiro;CE;23
2304277;Ererê;CE;23
2304285;Eusébio;CE;23
2304301;Farias Brito;CE;23
2304350;Forquilha;CE;23
2304400;Fortaleza;CE;23
2304459;Fortim;CE;23
2304509;Frecheirinha;CE;23
2304608;General Sampaio;CE;23
2304657;Graça;CE;23
2304707;Granja;CE;23
2304806;Granjeiro;CE;23
2304905;Groaíras;CE;23
2304954;Guaiúba;CE;23
2305001;Guaraciaba do Norte;CE;23
2305100;Guaramiranga;CE;23
2305209;Hidrolândia;CE;23
2305233;Horizonte;CE;23
2305266;Ibaretama;CE;23
2305308;Ibiapina;CE;23
2305332;Ibicuitinga;CE;23
2305357;Icapuí;CE;23
2305407;Icó;CE;23
2305506;Iguatu;CE;23
2305605;Independência;CE;23
2305654;Ipaporanga;CE;23
2305704;Ipaumirim;CE;23
2305803;Ipu;CE;23
2305902;Ipueiras;CE;23
2306009;Iracema;CE;23
2306108;Irauçuba;CE;23
2306207;Itaiçaba;CE;23
2306256;Itaitinga;CE;23
2306306;Itapagé;CE;23
2306405;Itapipoca;CE;23
2306504;Itapiúna;CE;23
2306553;Itarema;CE;23
2306603;Itatira;CE;23
2306702;Jaguaretama;CE;23
2306801;Jaguaribara;CE;23
2306900;Jaguaribe;CE;23
2307007;Jaguaruana;CE;23
2307106;Jardim;CE;23
2307205;Jati;CE;23
2307254;Jijoca de Jericoacoara;CE;23
2307304;Juazeiro do Norte;CE;23
2307403;Jucás;CE;23
2307502;Lavras da Mangabeira;CE;23
2307601;Limoeiro do Norte;CE;23
2307635;Madalena;CE;23
2307650;Maracanaú;CE;23
2307700;Maranguape;CE;23
2307809;Marco;CE;23
2307908;Martinópole;CE;23
2308005;Massapê;CE;23
2308104;Mauriti;CE;23
2308203;Meruoca;CE;23
2308302;Milagres;CE;23
2308351;Milhã;CE;23
2308377;Miraíma;CE;23
2308401;Missão Velha;CE;23
2308500;Mombaça;CE;23
2308609;Monsenhor Tabosa;CE;23
2308708;Morada Nova;CE;23
2308807;Moraújo;CE;23
2308906;Morrinhos;CE;23
2309003;Mucambo;CE;23
2309102;Mulungu;CE;23
2309201;Nova Olinda;CE;23
2309300;Nova Russas;CE;23
2309409;Novo Oriente;CE;23
2309458;Ocara;CE;23
2309508;Orós;CE;23
2309607;Pacajus;CE;23
2309706;Pacatuba;CE;23
2309805;Pacoti;CE;23
2309904;Pacujá;CE;23
2310001;Palhano;CE;23
2310100;Palmácia;CE;23
2310209;Paracuru;CE;23
2310258;Paraipaba;CE;23
2310308;Parambu;CE;23
2310407;Paramoti;CE;23
2310506;Pedra Branca;CE;23
2310605;Penaforte;CE;23
2310704;Pentecoste;CE;23
2310803;Pereiro;CE;23
2310852;Pindoretama;CE;23
2310902;Piquet Carneiro;CE;23
2310951;Pires Ferreira;CE;23
2311009;Poranga;CE;23
2311108;Porteiras;CE;23
2311207;Potengi;CE;23
2311231;Potiretama;CE;23
2311264;Quiterianópolis;CE;23
2311306;Quixadá;CE;23
2311355;Quixelô;CE;23
2311405;Quixeramobim;CE;23
2311504;Quixeré;CE;23
2311603;Redenção;CE;23
2311702;Reriutaba;CE;23
2311801;Russas;CE;23
2311900;Saboeiro;CE;23
2311959;Salitre;CE;23
2312007;Santana do Acaraú;CE;23
2312106;Santana do Cariri;CE;23
2312205;Santa Quitéria;CE;23
2312304;São Benedito;CE;23
2312403;São Gonçalo do Amarante;CE;23
2312502;São João do Jaguaribe;CE;23
2312601;São Luís do Curu;CE;23
2312700;Senador Pompeu;CE;23
2312809;Senador Sá;CE;23
2312908;Sobral;CE;23
2313005;Solonópole;CE;23
2313104;Tabuleiro do Norte;CE;23
2313203;Tamboril;CE;23
2313252;Tarrafas;CE;23
2313302;Tauá;CE;23
2313351;Tejuçuoca;CE;23
2313401;Tianguá;CE;23
2313500;Trairi;CE;23
2313559;Tururu;CE;23
2313609;Ubajara;CE;23
2313708;Umari;CE;23
2313757;Umirim;CE;23
2313807;Uruburetama;CE;23
2313906;Uruoca;CE;23
2313955;Varjota;CE;23
2314003;Várzea Alegre;CE;23
2314102;Viçosa do Ceará;CE;23
2400109;Acari;RN;24
2400208;Açu;RN;24
2400307;Afonso Bezerra;RN;24
2400406;Água Nova;RN;24
2400505;Alexandria;RN;24
2400604;Almino Afonso;RN;24
2400703;Alto do Rodrigues;RN;24
2400802;Angicos;RN;24
2400901;Antônio Martins;RN;24
2401008;Apodi;RN;24
2401107;Areia Branca;RN;24
2401206;Arês;RN;24
2401305;Augusto Severo;RN;24
2401404;Baía Formosa;RN;24
2401453;Baraúna;RN;24
2401503;Barcelona;RN;24
2401602;Bento Fernandes;RN;24
2401651;Bodó;RN;24
2401701;Bom Jesus;RN;24
2401800;Brejinho;RN;24
2401859;Caiçara do Norte;RN;24
2401909;Caiçara do Rio do Vento;RN;24
2402006;Caicó;RN;24
2402105;Campo Redondo;RN;24
2402204;Canguaretama;RN;24
2402303;Caraúbas;RN;24
2402402;Carnaúba dos Dantas;RN;24
2402501;Carnaubais;RN;24
2402600;Ceará-Mirim;RN;24
2402709;Cerro Corá;RN;24
2402808;Coronel Ezequiel;RN;24
2402907;Coronel João Pessoa;RN;24
2403004;Cruzeta;RN;24
2403103;Currais Novos;RN;24
2403202;Doutor Severiano;RN;24
2403251;Parnamirim;RN;24
2403301;Encanto;RN;24
2403400;Equador;RN;24
2403509;Espírito Santo;RN;24
2403608;Extremoz;RN;24
2403707;Felipe Guerra;RN;24
2403756;Fernando Pedroza;RN;24
2403806;Florânia;RN;24
2403905;Francisco Dantas;RN;24
2404002;Frutuoso Gomes;RN;24
2404101;Galinhos;RN;24
2404200;Goianinha;RN;24
2404309;Governador Dix-Sept Rosado;RN;24
2404408;Grossos;RN;24
2404507;Guamaré;RN;24
2404606;Ielmo Marinho;RN;24
2404705;Ipanguaçu;RN;24
2404804;Ipueira;RN;24
2404853;Itajá;RN;24
2404903;Itaú;RN;24
2405009;Jaçanã;RN;24
2405108;Jandaíra;RN;24
2405207;Janduís;RN;24
2405306;Januário Cicco;RN;24
2405405;Japi;RN;24
2405504;Jardim de Angicos;RN;24
2405603;Jardim de Piranhas;RN;24
2405702;Jardim do Seridó;RN;24
2405801;João Câmara;RN;24
2405900;João Dias;RN;24
2406007;José da Penha;RN;24
2406106;Jucurutu;RN;24
2406155;Jundiá;RN;24
2406205;Lagoa d'Anta;RN;24
2406304;Lagoa de Pedras;RN;24
2406403;Lagoa de Velhos;RN;24
2406502;Lagoa Nova;RN;24
2406601;Lagoa Salgada;RN;24
2406700;Lajes;RN;24
2406809;Lajes Pintadas;RN;24
2406908;Lucrécia;RN;24
2407005;Luís Gomes;RN;24
2407104;Macaíba;RN;24
2407203;Macau;RN;24
2407252;Major Sales;RN;24
2407302;Marcelino Vieira;RN;24
2407401;Martins;RN;24
2407500;Maxaranguape;RN;24
2407609;Messias Targino;RN;24
2407708;Montanhas;RN;24
2407807;Monte Alegre;RN;24
2407906;Monte das Gameleiras;RN;24
2408003;Mossoró;RN;24
2408102;Natal;RN;24
2408201;Nísia Floresta;RN;24
2408300;Nova Cruz;RN;24
2408409;Olho-d'Água do Borges;RN;24
2408508;Ouro Branco;RN;24
2408607;Paraná;RN;24
2408706;Paraú;RN;24
2408805;Parazinho;RN;24
2408904;Parelhas;RN;24
2408953;Rio do Fogo;RN;24
2409100;Passa e Fica;RN;24
2409209;Passagem;RN;24
2409308;Patu;RN;24
2409332;Santa Maria;RN;24
2409407;Pau dos Ferros;RN;24
2409506;Pedra Grande;RN;24
2409605;Pedra Preta;RN;24
2409704;Pedro Avelino;RN;24
2409803;Pedro Velho;RN;24
2409902;Pendências;RN;24
2410009;Pilões;RN;24
2410108;Poço Branco;RN;24
2410207;Portalegre;RN;24
2410256;Porto do Mangue;RN;24
2410306;Presidente Juscelino;RN;24
2410405;Pureza;RN;24
2410504;Rafael Fernandes;RN;24
2410603;Rafael Godeiro;RN;24
2410702;Riacho da Cruz;RN;24
2410801;Riacho de Santana;RN;24
2410900;Riachuelo;RN;24
2411007;Rodolfo Fernandes;RN;24
2411056;Tibau;RN;24
2411106;Ruy Barbosa;RN;24
2411205;Santa Cruz;RN;24
2411403;Santana do Matos;RN;24
2411429;Santana do Seridó;RN;24
2411502;Santo Antônio;RN;24
2411601;São Bento do Norte;RN;24
2411700;São Bento do Trairí;RN;24
2411809;São Fernando;RN;24
2411908;São Francisco do Oeste;RN;24
2412005;São Gonçalo do Amarante;RN;24
2412104;São João do Sabugi;RN;24
2412203;São José de Mipibu;RN;24
2412302;São José do Campestre;RN;24
2412401;São José do Seridó;RN;24
2412500;São Miguel;RN;24
2412559;São Miguel do Gostoso;RN;24
2412609;São Paulo do Potengi;RN;24
2412708;São Pedro;RN;24
2412807;São Rafael;RN;24
2412906;São Tomé;RN;24
2413003;São Vicente;RN;24
2413102;Senador Elói de Souza;RN;24
2413201;Senador Georgino Avelino;RN;24
2413300;Serra de São Bento;RN;24
2413359;Serra do Mel;RN;24
2413409;Serra Negra do Norte;RN;24
2413508;Serrinha;RN;24
2413557;Serrinha dos Pintos;RN;24
2413607;Severiano Melo;RN;24
2413706;Sítio Novo;RN;24
2413805;Taboleiro Grande;RN;24
2413904;Taipu;RN;24
2414001;Tangará;RN;24
2414100;Tenente Ananias;RN;24
2414159;Tenente Laurentino Cruz;RN;24
2414209;Tibau do Sul;RN;24
2414308;Timbaúba dos Batistas;RN;24
2414407;Touros;RN;24
2414456;Triunfo Potiguar;RN;24
2414506;Umarizal;RN;24
2414605;Upanema;RN;24
2414704;Várzea;RN;24
2414753;Venha-Ver;RN;24
2414803;Vera Cruz;RN;24
2414902;Viçosa;RN;24
2415008;Vila Flor;RN;24
2500106;Água Branca;PB;25
2500205;Aguiar;PB;25
2500304;Alagoa Grande;PB;25
2500403;Alagoa Nova;PB;25
2500502;Alagoinha;PB;25
2500536;Alcantil;PB;25
2500577;Algodão de Jandaíra;PB;25
2500601;Alhandra;PB;25
2500700;São João do Rio do Peixe;PB;25
2500734;Amparo;PB;25
2500775;Aparecida;PB;25
2500809;Araçagi;PB;25
2500908;Arara;PB;25
2501005;Araruna;PB;25
2501104;Areia;PB;25
2501153;Areia de Baraúnas;PB;25
2501203;Areial;PB;25
2501302;Aroeiras;PB;25
2501351;Assunção;PB;25
2501401;Baía da Traição;PB;25
2501500;Bananeiras;PB;25
2501534;Baraúna;PB;25
2501575;Barra de Santana;PB;25
2501609;Barra de Santa Rosa;PB;25
2501708;Barra de São Miguel;PB;25
2501807;Bayeux;PB;25
2501906;Belém;PB;25
2502003;Belém do Brejo do Cruz;PB;25
2502052;Bernardino Batista;PB;25
2502102;Boa Ventura;PB;25
2502151;Boa Vista;PB;25
2502201;Bom Jesus;PB;25
2502300;Bom Sucesso;PB;25
2502409;Bonito de Santa Fé;PB;25
2502508;Boqueirão;PB;25
2502607;Igaracy;PB;25
2502706;Borborema;PB;25
2502805;Brejo do Cruz;PB;25
2502904;Brejo dos Santos;PB;25
2503001;Caaporã;PB;25
2503100;Cabaceiras;PB;25
2503209;Cabedelo;PB;25
2503308;Cachoeira dos Índios;PB;25
2503407;Cacimba de Areia;PB;25
2503506;Cacimba de Dentro;PB;25
2503555;Cacimbas;PB;25
2503605;Caiçara;PB;25
2503704;Cajazeiras;PB;25
2503753;Cajazeirinhas;PB;25
2503803;Caldas Brandão;PB;25
2503902;Camalaú;PB;25
2504009;Campina Grande;PB;25
2504033;Capim;PB;25
2504074;Caraúbas;PB;25
2504108;Carrapateira;PB;25
2504157;Casserengue;PB;25
2504207;Catingueira;PB;25
2504306;Catolé do Rocha;PB;25
2504355;Caturité;PB;25
2504405;Conceição;PB;25
2504504;Condado;PB;25
2504603;Conde;PB;25
2504702;Congo;PB;25
2504801;Coremas;PB;25
2504850;Coxixola;PB;25
2504900;Cruz do Espírito Santo;PB;25
2505006;Cubati;PB;25
2505105;Cuité;PB;25
2505204;Cuitegi;PB;25
2505238;Cuité de Mamanguape;PB;25
2505279;Curral de Cima;PB;25
2505303;Curral Velho;PB;25
2505352;Damião;PB;25
2505402;Desterro;PB;25
2505501;Vista Serrana;PB;25
2505600;Diamante;PB;25
2505709;Dona Inês;PB;25
2505808;Duas Estradas;PB;25
2505907;Emas;PB;25
2506004;Esperança;PB;25
2506103;Fagundes;PB;25
2506202;Frei Martinho;PB;25
2506251;Gado Bravo;PB;25
2506301;Guarabira;PB;25
2506400;Gurinhém;PB;25
2506509;Gurjão;PB;25
2506608;Ibiara;PB;25
2506707;Imaculada;PB;25
2506806;Ingá;PB;25
2506905;Itabaiana;PB;25
2507002;Itaporanga;PB;25
2507101;Itapororoca;PB;25
2507200;Itatuba;PB;25
2507309;Jacaraú;PB;25
2507408;Jericó;PB;25
2507507;João Pessoa;PB;25
2507606;Juarez Távora;PB;25
2507705;Juazeirinho;PB;25
2507804;Junco do Seridó;PB;25
2507903;Juripiranga;PB;25
2508000;Juru;PB;25
2508109;Lagoa;PB;25
2508208;Lagoa de Dentro;PB;25
2508307;Lagoa Seca;PB;25
2508406;Lastro;PB;25
2508505;Livramento;PB;25
2508554;Logradouro;PB;25
2508604;Lucena;PB;25
2508703;Mãe d'Água;PB;25
2508802;Malta;PB;25
2508901;Mamanguape;PB;25
2509008;Manaíra;PB;25
2509057;Marcação;PB;25
2509107;Mari;PB;25
2509156;Marizópolis;PB;25
2509206;Massaranduba;PB;25
2509305;Mataraca;PB;25
2509339;Matinhas;PB;25
2509370;Mato Grosso;PB;25
2509396;Maturéia;PB;25
2509404;Mogeiro;PB;25
2509503;Montadas;PB;25
2509602;Monte Horebe;PB;25
2509701;Monteiro;PB;25
2509800;Mulungu;PB;25
2509909;Natuba;PB;25
2510006;Nazarezinho;PB;25
2510105;Nova Floresta;PB;25
2510204;Nova Olinda;PB;25
2510303;Nova Palmeira;PB;25
2510402;Olho d'Água;PB;25
2510501;Olivedos;PB;25
2510600;Ouro Velho;PB;25
2510659;Parari;PB;25
2510709;Passagem;PB;25
2510808;Patos;PB;25
2510907;Paulista;PB;25
2511004;Pedra Branca;PB;25
2511103;Pedra Lavrada;PB;25
2511202;Pedras de Fogo;PB;25
2511301;Piancó;PB;25
2511400;Picuí;PB;25
2511509;Pilar;PB;25
2511608;Pilões;PB;25
2511707;Pilõezinhos;PB;25
2511806;Pirpirituba;PB;25
2511905;Pitimbu;PB;25
2512002;Pocinhos;PB;25
2512036;Poço Dantas;PB;25
2512077;Poço de José de Moura;PB;25
2512101;Pombal;PB;25
2512200;Prata;PB;25
2512309;Princesa Isabel;PB;25
2512408;Puxinanã;PB;25
2512507;Queimadas;PB;25
2512606;Quixabá;PB;25
2512705;Remígio;PB;25
2512721;Pedro Régis;PB;25
2512747;Riachão;PB;25
2512754;Riachão do Bacamarte;PB;25
2512762;Riachão do Poço;PB;25
2512788;Riacho de Santo Antônio;PB;25
2512804;Riacho dos Cavalos;PB;25
2512903;Rio Tinto;PB;25
2513000;Salgadinho;PB;25
2513109;Salgado de São Félix;PB;25
2513158;Santa Cecília;PB;25
2513208;Santa Cruz;PB;25
2513307;Santa Helena;PB;25
2513356;Santa Inês;PB;25
2513406;Santa Luzia;PB;25
2513505;Santana de Mangueira;PB;25
2513604;Santana dos Garrotes;PB;25
2513653;Joca Claudino;PB;25
2513703;Santa Rita;PB;25
2513802;Santa Teresinha;PB;25
2513851;Santo André;PB;25
2513901;São Bento;PB;25
2513927;São Bentinho;PB;25
2513943;São Domingos do Cariri;PB;25
2513968;São Domingos;PB;25
2513984;São Francisco;PB;25
2514008;São João do Cariri;PB;25
2514107;São João do Tigre;PB;25
2514206;São José da Lagoa Tapada;PB;25
2514305;São José de Caiana;PB;25
2514404;São José de Espinharas;PB;25
2514453;São José dos Ramos;PB;25
2514503;São José de Piranhas;PB;25
2514552;São José de Princesa;PB;25
2514602;São José do Bonfim;PB;25
2514651;São José do Brejo do Cruz;PB;25
2514701;São José do Sabugi;PB;25
2514800;São José dos Cordeiros;PB;25
2514909;São Mamede;PB;25
2515005;São Miguel de Taipu;PB;25
2515104;São Sebastião de Lagoa de Roça;PB;25
2515203;São Sebastião do Umbuzeiro;PB;25
2515302;Sapé;PB;25
2515401;São Vicente do Seridó;PB;25
2515500;Serra Branca;PB;25
2515609;Serra da Raiz;PB;25
2515708;Serra Grande;PB;25
2515807;Serra Redonda;PB;25
2515906;Serraria;PB;25
2515930;Sertãozinho;PB;25
2515971;Sobrado;PB;25
2516003;Solânea;PB;25
2516102;Soledade;PB;25
2516151;Sossêgo;PB;25
2516201;Sousa;PB;25
2516300;Sumé;PB;25
2516409;Tacima;PB;25
2516508;Taperoá;PB;25
2516607;Tavares;PB;25
2516706;Teixeira;PB;25
2516755;Tenório;PB;25
2516805;Triunfo;PB;25
2516904;Uiraúna;PB;25
2517001;Umbuzeiro;PB;25
2517100;Várzea;PB;25
2517209;Vieirópolis;PB;25
2517407;Zabelê;PB;25
2600054;Abreu e Lima;PE;26
2600104;Afogados da Ingazeira;PE;26
2600203;Afrânio;PE;26
2600302;Agrestina;PE;26
2600401;Água Preta;PE;26
2600500;Águas Belas;PE;26
2600609;Alagoinha;PE;26
2600708;Aliança;PE;26
2600807;Altinho;PE;26
2600906;Amaraji;PE;26
2601003;Angelim;PE;26
2601052;Araçoiaba;PE;26
2601102;Araripina;PE;26
2601201;Arcoverde;PE;26
2601300;Barra de Guabiraba;PE;26
2601409;Barreiros;PE;26
2601508;Belém de Maria;PE;26
2601607;Belém do São Francisco;PE;26
2601706;Belo Jardim;PE;26
2601805;Betânia;PE;26
2601904;Bezerros;PE;26
2602001;Bodocó;PE;26
2602100;Bom Conselho;PE;26
2602209;Bom Jardim;PE;26
2602308;Bonito;PE;26
2602407;Brejão;PE;26
2602506;Brejinho;PE;26
2602605;Brejo da Madre de Deus;PE;26
2602704;Buenos Aires;PE;26
2602803;Buíque;PE;26
2602902;Cabo de Santo Agostinho;PE;26
2603009;Cabrobó;PE;26
2603108;Cachoeirinha;PE;26
2603207;Caetés;PE;26
2603306;Calçado;PE;26
2603405;Calumbi;PE;26
2603454;Camaragibe;PE;26
2603504;Camocim de São Félix;PE;26
2603603;Camutanga;PE;26
2603702;Canhotinho;PE;26
2603801;Capoeiras;PE;26
2603900;Carnaíba;PE;26
2603926;Carnaubeira da Penha;PE;26
2604007;Carpina;PE;26
2604106;Caruaru;PE;26
2604155;Casinhas;PE;26
2604205;Catende;PE;26
2604304;Cedro;PE;26
2604403;Chã de Alegria;PE;26
2604502;Chã Grande;PE;26
2604601;Condado;PE;26
2604700;Correntes;PE;26
2604809;Cortês;PE;26
2604908;Cumaru;PE;26
2605004;Cupira;PE;26
2605103;Custódia;PE;26
2605152;Dormentes;PE;26
2605202;Escada;PE;26
2605301;Exu;PE;26
2605400;Feira Nova;PE;26
2605459;Fernando de Noronha;PE;26
2605509;Ferreiros;PE;26
2605608;Flores;PE;26
2605707;Floresta;PE;26
2605806;Frei Miguelinho;PE;26
2605905;Gameleira;PE;26
2606002;Garanhuns;PE;26
2606101;Glória do Goitá;PE;26
2606200;Goiana;PE;26
2606309;Granito;PE;26
2606408;Gravatá;PE;26
2606507;Iati;PE;26
2606606;Ibimirim;PE;26
2606705;Ibirajuba;PE;26
2606804;Igarassu;PE;26
2606903;Iguaraci;PE;26
2607000;Inajá;PE;26
2607109;Ingazeira;PE;26
2607208;Ipojuca;PE;26
2607307;Ipubi;PE;26
2607406;Itacuruba;PE;26
2607505;Itaíba;PE;26
2607604;Ilha de Itamaracá;PE;26
2607653;Itambé;PE;26
2607703;Itapetim;PE;26
2607752;Itapissuma;PE;26
2607802;Itaquitinga;PE;26
2607901;Jaboatão dos Guararapes;PE;26
2607950;Jaqueira;PE;26
2608008;Jataúba;PE;26
2608057;Jatobá;PE;26
2608107;João Alfredo;PE;26
2608206;Joaquim Nabuco;PE;26
2608255;Jucati;PE;26
2608305;Jupi;PE;26
2608404;Jurema;PE;26
2608453;Lagoa do Carro;PE;26
2608503;Lagoa de Itaenga;PE;26
2608602;Lagoa do Ouro;PE;26
2608701;Lagoa dos Gatos;PE;26
2608750;Lagoa Grande;PE;26
2608800;Lajedo;PE;26
2608909;Limoeiro;PE;26
2609006;Macaparana;PE;26
2609105;Machados;PE;26
2609154;Manari;PE;26
2609204;Maraial;PE;26
2609303;Mirandiba;PE;26
2609402;Moreno;PE;26
2609501;Nazaré da Mata;PE;26
2609600;Olinda;PE;26
2609709;Orobó;PE;26
2609808;Orocó;PE;26
2609907;Ouricuri;PE;26
2610004;Palmares;PE;26
2610103;Palmeirina;PE;26
2610202;Panelas;PE;26
2610301;Paranatama;PE;26
2610400;Parnamirim;PE;26
2610509;Passira;PE;26
2610608;Paudalho;PE;26
2610707;Paulista;PE;26
2610806;Pedra;PE;26
2610905;Pesqueira;PE;26
2611002;Petrolândia;PE;26
2611101;Petrolina;PE;26
2611200;Poção;PE;26
2611309;Pombos;PE;26
2611408;Primavera;PE;26
2611507;Quipapá;PE;26
2611533;Quixaba;PE;26
2611606;Recife;PE;26
2611705;Riacho das Almas;PE;26
2611804;Ribeirão;PE;26
2611903;Rio Formoso;PE;26
2612000;Sairé;PE;26
2612109;Salgadinho;PE;26
2612208;Salgueiro;PE;26
2612307;Saloá;PE;26
2612406;Sanharó;PE;26
2612455;Santa Cruz;PE;26
2612471;Santa Cruz da Baixa Verde;PE;26
2612505;Santa Cruz do Capibaribe;PE;26
2612554;Santa Filomena;PE;26
2612604;Santa Maria da Boa Vista;PE;26
2612703;Santa Maria do Cambucá;PE;26
2612802;Santa Terezinha;PE;26
2612901;São Benedito do Sul;PE;26
2613008;São Bento do Una;PE;26
2613107;São Caitano;PE;26
2613206;São João;PE;26
2613305;São Joaquim do Monte;PE;26
2613404;São José da Coroa Grande;PE;26
2613503;São José do Belmonte;PE;26
2613602;São José do Egito;PE;26
2613701;São Lourenço da Mata;PE;26
2613800;São Vicente Ferrer;PE;26
2613909;Serra Talhada;PE;26
2614006;Serrita;PE;26
2614105;Sertânia;PE;26
2614204;Sirinhaém;PE;26
2614303;Moreilândia;PE;26
2614402;Solidão;PE;26
2614501;Surubim;PE;26
2614600;Tabira;PE;26
2614709;Tacaimbó;PE;26
2614808;Tacaratu;PE;26
2614857;Tamandaré;PE;26
2615003;Taquaritinga do Norte;PE;26
2615102;Terezinha;PE;26
2615201;Terra Nova;PE;26
2615300;Timbaúba;PE;26
2615409;Toritama;PE;26
2615508;Tracunhaém;PE;26
2615607;Trindade;PE;26
2615706;Triunfo;PE;26
2615805;Tupanatinga;PE;26
2615904;Tuparetama;PE;26
2616001;Venturosa;PE;26
2616100;Verdejante;PE;26
2616183;Vertente do Lério;PE;26
2616209;Vertentes;PE;26
2616308;Vicência;PE;26
2616407;Vitória de Santo Antão;PE;26
2616506;Xexéu;PE;26
2700102;Água Branca;AL;27
2700201;Anadia;AL;27
2700300;Arapiraca;AL;27
2700409;Atalaia;AL;27
2700508;Barra de Santo Antônio;AL;27
2700607;Barra de São Miguel;AL;27
2700706;Batalha;AL;27
2700805;Belém;AL;27
2700904;Belo Monte;AL;27
2701001;Boca da Mata;AL;27
2701100;Branquinha;AL;27
2701209;Cacimbinhas;AL;27
2701308;Cajueiro;AL;27
2701357;Campestre;AL;27
2701407;Campo Alegre;AL;27
2701506;Campo Grande;AL;27
2701605;Canapi;AL;27
2701704;Capela;AL;27
2701803;Carneiros;AL;27
2701902;Chã Preta;AL;27
2702009;Coité do Nóia;AL;27
2702108;Colônia Leopoldina;AL;27
2702207;Coqueiro Seco;AL;27
2702306;Coruripe;AL;27
2702355;Craíbas;AL;27
2702405;Delmiro Gouveia;AL;27
2702504;Dois Riachos;AL;27
2702553;Estrela de Alagoas;AL;27
2702603;Feira Grande;AL;27
2702702;Feliz Deserto;AL;27
2702801;Flexeiras;AL;27
2702900;Girau do Ponciano;AL;27
2703007;Ibateguara;AL;27
2703106;Igaci;AL;27
2703205;Igreja Nova;AL;27
2703304;Inhapi;AL;27
2703403;Jacaré dos Homens;AL;27
2703502;Jacuípe;AL;27
2703601;Japaratinga;AL;27
2703700;Jaramataia;AL;27
2703759;Jequiá da Praia;AL;27
2703809;Joaquim Gomes;AL;27
2703908;Jundiá;AL;27
2704005;Junqueiro;AL;27
2704104;Lagoa da Canoa;AL;27
2704203;Limoeiro de Anadia;AL;27
2704302;Maceió;AL;27
2704401;Major Isidoro;AL;27
2704500;Maragogi;AL;27
2704609;Maravilha;AL;27
2704708;Marechal Deodoro;AL;27
2704807;Maribondo;AL;27
2704906;Mar Vermelho;AL;27
2705002;Mata Grande;AL;27
2705101;Matriz de Camaragibe;AL;27
2705200;Messias;AL;27
2705309;Minador do Negrão;AL;27
2705408;Monteirópolis;AL;27
2705507;Murici;AL;27
2705606;Novo Lino;AL;27
2705705;Olho d'Água das Flores;AL;27
2705804;Olho d'Água do Casado;AL;27
2705903;Olho d'Água Grande;AL;27
2706000;Olivença;AL;27
2706109;Ouro Branco;AL;27
2706208;Palestina;AL;27
2706307;Palmeira dos Índios;AL;27
2706406;Pão de Açúcar;AL;27
2706422;Pariconha;AL;27
2706448;Paripueira;AL;27
2706505;Passo de Camaragibe;AL;27
2706604;Paulo Jacinto;AL;27
2706703;Penedo;AL;27
2706802;Piaçabuçu;AL;27
2706901;Pilar;AL;27
2707008;Pindoba;AL;27
2707107;Piranhas;AL;27
2707206;Poço das Trincheiras;AL;27
2707305;Porto Calvo;AL;27
2707404;Porto de Pedras;AL;27
2707503;Porto Real do Colégio;AL;27
2707602;Quebrangulo;AL;27
2707701;Rio Largo;AL;27
2707800;Roteiro;AL;27
2707909;Santa Luzia do Norte;AL;27
2708006;Santana do Ipanema;AL;27
2708105;Santana do Mundaú;AL;27
2708204;São Brás;AL;27
2708303;São José da Laje;AL;27
2708402;São José da Tapera;AL;27
2708501;São Luís do Quitunde;AL;27
2708600;São Miguel dos Campos;AL;27
2708709;São Miguel dos Milagres;AL;27
2708808;São Sebastião;AL;27
2708907;Satuba;AL;27
2708956;Senador Rui Palmeira;AL;27
2709004;Tanque d'Arca;AL;27
2709103;Taquarana;AL;27
2709152;Teotônio Vilela;AL;27
2709202;Traipu;AL;27
2709301;União dos Palmares;AL;27
2709400;Viçosa;AL;27
2800100;Amparo de São Francisco;SE;28
2800209;Aquidabã;SE;28
2800308;Aracaju;SE;28
2800407;Arauá;SE;28
2800506;Areia Branca;SE;28
2800605;Barra dos Coqueiros;SE;28
2800670;Boquim;SE;28
2800704;Brejo Grande;SE;28
2801009;Campo do Brito;SE;28
2801108;Canhoba;SE;28
2801207;Canindé de São Francisco;SE;28
2801306;Capela;SE;28
2801405;Carira;SE;28
2801504;Carmópolis;SE;28
2801603;Cedro de São João;SE;28
2801702;Cristinápolis;SE;28
2801900;Cumbe;SE;28
2802007;Divina Pastora;SE;28
2802106;Estância;SE;28
2802205;Feira Nova;SE;28
2802304;Frei Paulo;SE;28
2802403;Gararu;SE;28
2802502;General Maynard;SE;28
2802601;Gracho Cardoso;SE;28
2802700;Ilha das Flores;SE;28
2802809;Indiaroba;SE;28
2802908;Itabaiana;SE;28
2803005;Itabaianinha;SE;28
2803104;Itabi;SE;28
2803203;Itaporanga d'Ajuda;SE;28
2803302;Japaratuba;SE;28
2803401;Japoatã;SE;28
2803500;Lagarto;SE;28
2803609;Laranjeiras;SE;28
2803708;Macambira;SE;28
2803807;Malhada dos Bois;SE;28
2803906;Malhador;SE;28
2804003;Maruim;SE;28
2804102;Moita Bonita;SE;28
2804201;Monte Alegre de Sergipe;SE;28
2804300;Muribeca;SE;28
2804409;Neópolis;SE;28
2804458;Nossa Senhora Aparecida;SE;28
2804508;Nossa Senhora da Glória;SE;28
2804607;Nossa Senhora das Dores;SE;28
2804706;Nossa Senhora de Lourdes;SE;28
2804805;Nossa Senhora do Socorro;SE;28
2804904;Pacatuba;SE;28
2805000;Pedra Mole;SE;28
2805109;Pedrinhas;SE;28
2805208;Pinhão;SE;28
2805307;Pirambu;SE;28
2805406;Poço Redondo;SE;28
2805505;Poço Verde;SE;28
2805604;Porto da Folha;SE;28
2805703;Propriá;SE;28
2805802;Riachão do Dantas;SE;28
2805901;Riachuelo;SE;28
2806008;Ribeirópolis;SE;28
2806107;Rosário do Catete;SE;28
2806206;Salgado;SE;28
2806305;Santa Luzia do Itanhy;SE;28
2806404;Santana do São Francisco;SE;28
2806503;Santa Rosa de Lima;SE;28
2806602;Santo Amaro das Brotas;SE;28
2806701;São Cristóvão;SE;28
2806800;São Domingos;SE;28
2806909;São Francisco;SE;28
2807006;São Miguel do Aleixo;SE;28
2807105;Simão Dias;SE;28
2807204;Siriri;SE;28
2807303;Telha;SE;28
2807402;Tobias Barreto;SE;28
2807501;Tomar do Geru;SE;28
2807600;Umbaúba;SE;28
2900108;Abaíra;BA;29
2900207;Abaré;BA;29
2900306;Acajutiba;BA;29
2900355;Adustina;BA;29
2900405;Água Fria;BA;29
2900504;Érico Cardoso;BA;29
2900603;Aiquara;BA;29
2900702;Alagoinhas;BA;29
2900801;Alcobaça;BA;29
2900900;Almadina;BA;29
2901007;Amargosa;BA;29
2901106;Amélia Rodrigues;BA;29
2901155;América Dourada;BA;29
2901205;Anagé;BA;29
2901304;Andaraí;BA;29
2901353;Andorinha;BA;29
2901403;Angical;BA;29
2901502;Anguera;BA;29
2901601;Antas;BA;29
2901700;Antônio Cardoso;BA;29
2901809;Antônio Gonçalves;BA;29
2901908;Aporá;BA;29
2901957;Apuarema;BA;29
2902005;Aracatu;BA;29
2902054;Araças;BA;29
2902104;Araci;BA;29
2902203;Aramari;BA;29
2902252;Arataca;BA;29
2902302;Aratuípe;BA;29
2902401;Aurelino Leal;BA;29
2902500;Baianópolis;BA;29
2902609;Baixa Grande;BA;29
2902658;Banzaê;BA;29
2902708;Barra;BA;29
2902807;Barra da Estiva;BA;29
2902906;Barra do Choça;BA;29
2903003;Barra do Mendes;BA;29
2903102;Barra do Rocha;BA;29
2903201;Barreiras;BA;29
2903235;Barro Alto;BA;29
2903276;Barrocas;BA;29
2903300;Barro Preto;BA;29
2903409;Belmonte;BA;29
2903508;Belo Campo;BA;29
2903607;Biritinga;BA;29
2903706;Boa Nova;BA;29
2903805;Boa Vista do Tupim;BA;29
2903904;Bom Jesus da Lapa;BA;29
2903953;Bom Jesus da Serra;BA;29
2904001;Boninal;BA;29
2904050;Bonito;BA;29
2904100;Boquira;BA;29
2904209;Botuporã;BA;29
2904308;Brejões;BA;29
2904407;Brejolândia;BA;29
2904506;Brotas de Macaúbas;BA;29
2904605;Brumado;BA;29
2904704;Buerarema;BA;29
2904753;Buritirama;BA;29
2904803;Caatiba;BA;29
2904852;Cabaceiras do Paraguaçu;BA;29
2904902;Cachoeira;BA;29
2905008;Caculé;BA;29
2905107;Caém;BA;29
2905156;Caetanos;BA;29
2905206;Caetité;BA;29
2905305;Cafarnaum;BA;29
2905404;Cairu;BA;29
2905503;Caldeirão Grande;BA;29
2905602;Camacan;BA;29
2905701;Camaçari;BA;29
2905800;Camamu;BA;29
2905909;Campo Alegre de Lourdes;BA;29
2906006;Campo Formoso;BA;29
2906105;Canápolis;BA;29
2906204;Canarana;BA;29
2906303;Canavieiras;BA;29
2906402;Candeal;BA;29
2906501;Candeias;BA;29
2906600;Candiba;BA;29
2906709;Cândido Sales;BA;29
2906808;Cansanção;BA;29
2906824;Canudos;BA;29
2906857;Capela do Alto Alegre;BA;29
2906873;Capim Grosso;BA;29
2906899;Caraíbas;BA;29
2906907;Caravelas;BA;29
2907004;Cardeal da Silva;BA;29
2907103;Carinhanha;BA;29
2907202;Casa Nova;BA;29
2907301;Castro Alves;BA;29
2907400;Catolândia;BA;29
2907509;Catu;BA;29
2907558;Caturama;BA;29
2907608;Central;BA;29
2907707;Chorrochó;BA;29
2907806;Cícero Dantas;BA;29
2907905;Cipó;BA;29
2908002;Coaraci;BA;29
2908101;Cocos;BA;29
2908200;Conceição da Feira;BA;29
2908309;Conceição do Almeida;BA;29
2908408;Conceição do Coité;BA;29
2908507;Conceição do Jacuípe;BA;29
2908606;Conde;BA;29
2908705;Condeúba;BA;29
2908804;Contendas do Sincorá;BA;29
2908903;Coração de Maria;BA;29
2909000;Cordeiros;BA;29
2909109;Coribe;BA;29
2909208;Coronel João Sá;BA;29
2909307;Correntina;BA;29
2909406;Cotegipe;BA;29
2909505;Cravolândia;BA;29
2909604;Crisópolis;BA;29
2909703;Cristópolis;BA;29
2909802;Cruz das Almas;BA;29
2909901;Curaçá;BA;29
2910008;Dário Meira;BA;29
2910057;Dias d'Ávila;BA;29
2910107;Dom Basílio;BA;29
2910206;Dom Macedo Costa;BA;29
2910305;Elísio Medrado;BA;29
2910404;Encruzilhada;BA;29
2910503;Entre Rios;BA;29
2910602;Esplanada;BA;29
2910701;Euclides da Cunha;BA;29
2910727;Eunápolis;BA;29
2910750;Fátima;BA;29
2910776;Feira da Mata;BA;29
2910800;Feira de Santana;BA;29
2910859;Filadélfia;BA;29
2910909;Firmino Alves;BA;29
2911006;Floresta Azul;BA;29
2911105;Formosa do Rio Preto;BA;29
2911204;Gandu;BA;29
2911253;Gavião;BA;29
2911303;Gentio do Ouro;BA;29
2911402;Glória;BA;29
2911501;Gongogi;BA;29
2911600;Governador Mangabeira;BA;29
2911659;Guajeru;BA;29
2911709;Guanambi;BA;29
2911808;Guaratinga;BA;29
2911857;Heliópolis;BA;29
2911907;Iaçu;BA;29
2912004;Ibiassucê;BA;29
2912103;Ibicaraí;BA;29
2912202;Ibicoara;BA;29
2912301;Ibicuí;BA;29
2912400;Ibipeba;BA;29
2912509;Ibipitanga;BA;29
2912608;Ibiquera;BA;29
2912707;Ibirapitanga;BA;29
2912806;Ibirapuã;BA;29
2912905;Ibirataia;BA;29
2913002;Ibitiara;BA;29
2913101;Ibititá;BA;29
2913200;Ibotirama;BA;29
2913309;Ichu;BA;29
2913408;Igaporã;BA;29
2913457;Igrapiúna;BA;29
2913507;Iguaí;BA;29
2913606;Ilhéus;BA;29
2913705;Inhambupe;BA;29
2913804;Ipecaetá;BA;29
2913903;Ipiaú;BA;29
2914000;Ipirá;BA;29
2914109;Ipupiara;BA;29
2914208;Irajuba;BA;29
2914307;Iramaia;BA;29
2914406;Iraquara;BA;29
2914505;Irará;BA;29
2914604;Irecê;BA;29
2914653;Itabela;BA;29
2914703;Itaberaba;BA;29
2914802;Itabuna;BA;29
2914901;Itacaré;BA;29
2915007;Itaeté;BA;29
2915106;Itagi;BA;29
2915205;Itagibá;BA;29
2915304;Itagimirim;BA;29
2915353;Itaguaçu da Bahia;BA;29
2915403;Itaju do Colônia;BA;29
2915502;Itajuípe;BA;29
2915601;Itamaraju;BA;29
2915700;Itamari;BA;29
2915809;Itambé;BA;29
2915908;Itanagra;BA;29
2916005;Itanhém;BA;29
2916104;Itaparica;BA;29
2916203;Itapé;BA;29
2916302;Itapebi;BA;29
2916401;Itapetinga;BA;29
2916500;Itapicuru;BA;29
2916609;Itapitanga;BA;29
2916708;Itaquara;BA;29
2916807;Itarantim;BA;29
2916856;Itatim;BA;29
2916906;Itiruçu;BA;29
2917003;Itiúba;BA;29
2917102;Itororó;BA;29
2917201;Ituaçu;BA;29
2917300;Ituberá;BA;29
2917334;Iuiú;BA;29
2917359;Jaborandi;BA;29
2917409;Jacaraci;BA;29
2917508;Jacobina;BA;29
2917607;Jaguaquara;BA;29
2917706;Jaguarari;BA;29
2917805;Jaguaripe;BA;29
2917904;Jandaíra;BA;29
2918001;Jequié;BA;29
2918100;Jeremoabo;BA;29
2918209;Jiquiriçá;BA;29
2918308;Jitaúna;BA;29
2918357;João Dourado;BA;29
2918407;Juazeiro;BA;29
2918456;Jucuruçu;BA;29
2918506;Jussara;BA;29
2918555;Jussari;BA;29
2918605;Jussiape;BA;29
2918704;Lafaiete Coutinho;BA;29
2918753;Lagoa Real;BA;29
2918803;Laje;BA;29
2918902;Lajedão;BA;29
2919009;Lajedinho;BA;29
2919058;Lajedo do Tabocal;BA;29
2919108;Lamarão;BA;29
2919157;Lapão;BA;29
2919207;Lauro de Freitas;BA;29
2919306;Lençóis;BA;29
2919405;Licínio de Almeida;BA;29
2919504;Livramento de Nossa Senhora;BA;29
2919553;Luís Eduardo Magalhães;BA;29
2919603;Macajuba;BA;29
2919702;Macarani;BA;29
2919801;Macaúbas;BA;29
2919900;Macururé;BA;29
2919926;Madre de Deus;BA;29
2919959;Maetinga;BA;29
2920007;Maiquinique;BA;29
2920106;Mairi;BA;29
2920205;Malhada;BA;29
2920304;Malhada de Pedras;BA;29
2920403;Manoel Vitorino;BA;29
2920452;Mansidão;BA;29
2920502;Maracás;BA;29
2920601;Maragogipe;BA;29
2920700;Maraú;BA;29
2920809;Marcionílio Souza;BA;29
2920908;Mascote;BA;29
2921005;Mata de São João;BA;29
2921054;Matina;BA;29
2921104;Medeiros Neto;BA;29
2921203;Miguel Calmon;BA;29
2921302;Milagres;BA;29
2921401;Mirangaba;BA;29
2921450;Mirante;BA;29
2921500;Monte Santo;BA;29
2921609;Morpará;BA;29
2921708;Morro do Chapéu;BA;29
2921807;Mortugaba;BA;29
2921906;Mucugê;BA;29
2922003;Mucuri;BA;29
2922052;Mulungu do Morro;BA;29
2922102;Mundo Novo;BA;29
2922201;Muniz Ferreira;BA;29
2922250;Muquém de São Francisco;BA;29
2922300;Muritiba;BA;29
2922409;Mutuípe;BA;29
2922508;Nazaré;BA;29
2922607;Nilo Peçanha;BA;29
2922656;Nordestina;BA;29
2922706;Nova Canaã;BA;29
2922730;Nova Fátima;BA;29
2922755;Nova Ibiá;BA;29
2922805;Nova Itarana;BA;29
2922854;Nova Redenção;BA;29
2922904;Nova Soure;BA;29
2923001;Nova Viçosa;BA;29
2923035;Novo Horizonte;BA;29
2923050;Novo Triunfo;BA;29
2923100;Olindina;BA;29
2923209;Oliveira dos Brejinhos;BA;29
2923308;Ouriçangas;BA;29
2923357;Ourolândia;BA;29
2923407;Palmas de Monte Alto;BA;29
2923506;Palmeiras;BA;29
2923605;Paramirim;BA;29
2923704;Paratinga;BA;29
2923803;Paripiranga;BA;29
2923902;Pau Brasil;BA;29
2924009;Paulo Afonso;BA;29
2924058;Pé de Serra;BA;29
2924108;Pedrão;BA;29
2924207;Pedro Alexandre;BA;29
2924306;Piatã;BA;29
2924405;Pilão Arcado;BA;29
2924504;Pindaí;BA;29
2924603;Pindobaçu;BA;29
2924652;Pintadas;BA;29
2924678;Piraí do Norte;BA;29
2924702;Piripá;BA;29
2924801;Piritiba;BA;29
2924900;Planaltino;BA;29
2925006;Planalto;BA;29
2925105;Poções;BA;29
2925204;Pojuca;BA;29
2925253;Ponto Novo;BA;29
2925303;Porto Seguro;BA;29
2925402;Potiraguá;BA;29
2925501;Prado;BA;29
2925600;Presidente Dutra;BA;29
2925709;Presidente Jânio Quadros;BA;29
2925758;Presidente Tancredo Neves;BA;29
2925808;Queimadas;BA;29
2925907;Quijingue;BA;29
2925931;Quixabeira;BA;29
2925956;Rafael Jambeiro;BA;29
2926004;Remanso;BA;29
2926103;Retirolândia;BA;29
2926202;Riachão das Neves;BA;29
2926301;Riachão do Jacuípe;BA;29
2926400;Riacho de Santana;BA;29
2926509;Ribeira do Amparo;BA;29
2926608;Ribeira do Pombal;BA;29
2926657;Ribeirão do Largo;BA;29
2926707;Rio de Contas;BA;29
2926806;Rio do Antônio;BA;29
2926905;Rio do Pires;BA;29
2927002;Rio Real;BA;29
2927101;Rodelas;BA;29
2927200;Ruy Barbosa;BA;29
2927309;Salinas da Margarida;BA;29
2927408;Salvador;BA;29
2927507;Santa Bárbara;BA;29
2927606;Santa Brígida;BA;29
2927705;Santa Cruz Cabrália;BA;29
2927804;Santa Cruz da Vitória;BA;29
2927903;Santa Inês;BA;29
2928000;Santaluz;BA;29
2928059;Santa Luzia;BA;29
2928109;Santa Maria da Vitória;BA;29
2928208;Santana;BA;29
2928307;Santanópolis;BA;29
2928406;Santa Rita de Cássia;BA;29
2928505;Santa Teresinha;BA;29
2928604;Santo Amaro;BA;29
2928703;Santo Antônio de Jesus;BA;29
2928802;Santo Estêvão;BA;29
2928901;São Desidério;BA;29
2928950;São Domingos;BA;29
2929008;São Félix;BA;29
2929057;São Félix do Coribe;BA;29
2929107;São Felipe;BA;29
2929206;São Francisco do Conde;BA;29
2929255;São Gabriel;BA;29
2929305;São Gonçalo dos Campos;BA;29
2929354;São José da Vitória;BA;29
2929370;São José do Jacuípe;BA;29
2929404;São Miguel das Matas;BA;29
2929503;São Sebastião do Passé;BA;29
2929602;Sapeaçu;BA;29
2929701;Sátiro Dias;BA;29
2929750;Saubara;BA;29
2929800;Saúde;BA;29
2929909;Seabra;BA;29
2930006;Sebastião Laranjeiras;BA;29
2930105;Senhor do Bonfim;BA;29
2930154;Serra do Ramalho;BA;29
2930204;Sento Sé;BA;29
2930303;Serra Dourada;BA;29
2930402;Serra Preta;BA;29
2930501;Serrinha;BA;29
2930600;Serrolândia;BA;29
2930709;Simões Filho;BA;29
2930758;Sítio do Mato;BA;29
2930766;Sítio do Quinto;BA;29
2930774;Sobradinho;BA;29
2930808;Souto Soares;BA;29
2930907;Tabocas do Brejo Velho;BA;29
2931004;Tanhaçu;BA;29
2931053;Tanque Novo;BA;29
2931103;Tanquinho;BA;29
2931202;Taperoá;BA;29
2931301;Tapiramutá;BA;29
2931350;Teixeira de Freitas;BA;29
2931400;Teodoro Sampaio;BA;29
2931509;Teofilândia;BA;29
2931608;Teolândia;BA;29
2931707;Terra Nova;BA;29
2931806;Tremedal;BA;29
2931905;Tucano;BA;29
2932002;Uauá;BA;29
2932101;Ubaíra;BA;29
2932200;Ubaitaba;BA;29
2932309;Ubatã;BA;29
2932408;Uibaí;BA;29
2932457;Umburanas;BA;29
2932507;Una;BA;29
2932606;Urandi;BA;29
2932705;Uruçuca;BA;29
2932804;Utinga;BA;29
2932903;Valença;BA;29
2933000;Valente;BA;29
2933059;Várzea da Roça;BA;29
2933109;Várzea do Poço;BA;29
2933158;Várzea Nova;BA;29
2933174;Varzedo;BA;29
2933208;Vera Cruz;BA;29
2933257;Vereda;BA;29
2933307;Vitória da Conquista;BA;29
2933406;Wagner;BA;29
2933455;Wanderley;BA;29
2933505;Wenceslau Guimarães;BA;29
2933604;Xique-Xique;BA;29
3100104;Abadia dos Dourados;MG;31
3100203;Abaeté;MG;31
3100302;Abre Campo;MG;31
3100401;Acaiaca;MG;31
3100500;Açucena;MG;31
3100609;Água Boa;MG;31
3100708;Água Comprida;MG;31
3100807;Aguanil;MG;31
3100906;Águas Formosas;MG;31
3101003;Águas Vermelhas;MG;31
3101102;Aimorés;MG;31
3101201;Aiuruoca;MG;31
3101300;Alagoa;MG;31
3101409;Albertina;MG;31
3101508;Além Paraíba;MG;31
3101607;Alfenas;MG;31
3101631;Alfredo Vasconcelos;MG;31
3101706;Almenara;MG;31
3101805;Alpercata;MG;31
3101904;Alpinópolis;MG;31
3102001;Alterosa;MG;31
3102050;Alto Caparaó;MG;31
3102100;Alto Rio Doce;MG;31
3102209;Alvarenga;MG;31
3102308;Alvinópolis;MG;31
3102407;Alvorada de Minas;MG;31
3102506;Amparo do Serra;MG;31
3102605;Andradas;MG;31
3102704;Cachoeira de Pajeú;MG;31
3102803;Andrelândia;MG;31
3102852;Angelândia;MG;31
3102902;Antônio Carlos;MG;31
3103009;Antônio Dias;MG;31
3103108;Antônio Prado de Minas;MG;31
3103207;Araçaí;MG;31
3103306;Aracitaba;MG;31
3103405;Araçuaí;MG;31
3103504;Araguari;MG;31
3103603;Arantina;MG;31
3103702;Araponga;MG;31
3103751;Araporã;MG;31
3103801;Arapuá;MG;31
3103900;Araújos;MG;31
3104007;Araxá;MG;31
3104106;Arceburgo;MG;31
3104205;Arcos;MG;31
3104304;Areado;MG;31
3104403;Argirita;MG;31
3104452;Aricanduva;MG;31
3104502;Arinos;MG;31
3104601;Astolfo Dutra;MG;31
3104700;Ataléia;MG;31
3104809;Augusto de Lima;MG;31
3104908;Baependi;MG;31
3105004;Baldim;MG;31
3105103;Bambuí;MG;31
3105202;Bandeira;MG;31
3105301;Bandeira do Sul;MG;31
3105400;Barão de Cocais;MG;31
3105509;Barão de Monte Alto;MG;31
3105608;Barbacena;MG;31
3105707;Barra Longa;MG;31
3105905;Barroso;MG;31
3106002;Bela Vista de Minas;MG;31
3106101;Belmiro Braga;MG;31
3106200;Belo Horizonte;MG;31
3106309;Belo Oriente;MG;31
3106408;Belo Vale;MG;31
3106507;Berilo;MG;31
3106606;Bertópolis;MG;31
3106655;Berizal;MG;31
3106705;Betim;MG;31
3106804;Bias Fortes;MG;31
3106903;Bicas;MG;31
3107000;Biquinhas;MG;31
3107109;Boa Esperança;MG;31
3107208;Bocaina de Minas;MG;31
3107307;Bocaiúva;MG;31
3107406;Bom Despacho;MG;31
3107505;Bom Jardim de Minas;MG;31
3107604;Bom Jesus da Penha;MG;31
3107703;Bom Jesus do Amparo;MG;31
3107802;Bom Jesus do Galho;MG;31
3107901;Bom Repouso;MG;31
3108008;Bom Sucesso;MG;31
3108107;Bonfim;MG;31
3108206;Bonfinópolis de Minas;MG;31
3108255;Bonito de Minas;MG;31
3108305;Borda da Mata;MG;31
3108404;Botelhos;MG;31
3108503;Botumirim;MG;31
3108552;Brasilândia de Minas;MG;31
3108602;Brasília de Minas;MG;31
3108701;Brás Pires;MG;31
3108800;Braúnas;MG;31
3108909;Brazópolis;MG;31
3109006;Brumadinho;MG;31
3109105;Bueno Brandão;MG;31
3109204;Buenópolis;MG;31
3109253;Bugre;MG;31
3109303;Buritis;MG;31
3109402;Buritizeiro;MG;31
3109451;Cabeceira Grande;MG;31
3109501;Cabo Verde;MG;31
3109600;Cachoeira da Prata;MG;31
3109709;Cachoeira de Minas;MG;31
3109808;Cachoeira Dourada;MG;31
3109907;Caetanópolis;MG;31
3110004;Caeté;MG;31
3110103;Caiana;MG;31
3110202;Cajuri;MG;31
3110301;Caldas;MG;31
3110400;Camacho;MG;31
3110509;Camanducaia;MG;31
3110608;Cambuí;MG;31
3110707;Cambuquira;MG;31
3110806;Campanário;MG;31
3110905;Campanha;MG;31
3111002;Campestre;MG;31
3111101;Campina Verde;MG;31
3111150;Campo Azul;MG;31
3111200;Campo Belo;MG;31
3111309;Campo do Meio;MG;31
3111408;Campo Florido;MG;31
3111507;Campos Altos;MG;31
3111606;Campos Gerais;MG;31
3111705;Canaã;MG;31
3111804;Canápolis;MG;31
3111903;Cana Verde;MG;31
3112000;Candeias;MG;31
3112059;Cantagalo;MG;31
3112109;Caparaó;MG;31
3112208;Capela Nova;MG;31
3112307;Capelinha;MG;31
3112406;Capetinga;MG;31
3112505;Capim Branco;MG;31
3112604;Capinópolis;MG;31
3112653;Capitão Andrade;MG;31
3112703;Capitão Enéas;MG;31
3112802;Capitólio;MG;31
3112901;Caputira;MG;31
3113008;Caraí;MG;31
3113107;Caranaíba;MG;31
3113206;Carandaí;MG;31
3113305;Carangola;MG;31
3113404;Caratinga;MG;31
3113503;Carbonita;MG;31
3113602;Careaçu;MG;31
3113701;Carlos Chagas;MG;31
3113800;Carmésia;MG;31
3113909;Carmo da Cachoeira;MG;31
3114006;Carmo da Mata;MG;31
3114105;Carmo de Minas;MG;31
3114204;Carmo do Cajuru;MG;31
3114303;Carmo do Paranaíba;MG;31
3114402;Carmo do Rio Claro;MG;31
3114501;Carmópolis de Minas;MG;31
3114550;Carneirinho;MG;31
3114600;Carrancas;MG;31
3114709;Carvalhópolis;MG;31
3114808;Carvalhos;MG;31
3114907;Casa Grande;MG;31
3115003;Cascalho Rico;MG;31
3115102;Cássia;MG;31
3115201;Conceição da Barra de Minas;MG;31
3115300;Cataguases;MG;31
3115359;Catas Altas;MG;31
3115409;Catas Altas da Noruega;MG;31
3115458;Catuji;MG;31
3115474;Catuti;MG;31
3115508;Caxambu;MG;31
3115607;Cedro do Abaeté;MG;31
3115706;Central de Minas;MG;31
3115805;Centralina;MG;31
3115904;Chácara;MG;31
3116001;Chalé;MG;31
3116100;Chapada do Norte;MG;31
3116159;Chapada Gaúcha;MG;31
3116209;Chiador;MG;31
3116308;Cipotânea;MG;31
3116407;Claraval;MG;31
3116506;Claro dos Poções;MG;31
3116605;Cláudio;MG;31
3116704;Coimbra;MG;31
3116803;Coluna;MG;31
3116902;Comendador Gomes;MG;31
3117009;Comercinho;MG;31
3117108;Conceição da Aparecida;MG;31
3117207;Conceição das Pedras;MG;31
3117306;Conceição das Alagoas;MG;31
3117405;Conceição de Ipanema;MG;31
3117504;Conceição do Mato Dentro;MG;31
3117603;Conceição do Pará;MG;31
3117702;Conceição do Rio Verde;MG;31
3117801;Conceição dos Ouros;MG;31
3117836;Cônego Marinho;MG;31
3117876;Confins;MG;31
3117900;Congonhal;MG;31
3118007;Congonhas;MG;31
3118106;Congonhas do Norte;MG;31
3118205;Conquista;MG;31
3118304;Conselheiro Lafaiete;MG;31
3118403;Conselheiro Pena;MG;31
3118502;Consolação;MG;31
3118601;Contagem;MG;31
3118700;Coqueiral;MG;31
3118809;Coração de Jesus;MG;31
3118908;Cordisburgo;MG;31
3119005;Cordislândia;MG;31
3119104;Corinto;MG;31
3119203;Coroaci;MG;31
3119302;Coromandel;MG;31
3119401;Coronel Fabriciano;MG;31
3119500;Coronel Murta;MG;31
3119609;Coronel Pacheco;MG;31
3119708;Coronel Xavier Chaves;MG;31
3119807;Córrego Danta;MG;31
3119906;Córrego do Bom Jesus;MG;31
3119955;Córrego Fundo;MG;31
3120003;Córrego Novo;MG;31
3120102;Couto de Magalhães de Minas;MG;31
3120151;Crisólita;MG;31
3120201;Cristais;MG;31
3120300;Cristália;MG;31
3120409;Cristiano Otoni;MG;31
3120508;Cristina;MG;31
3120607;Crucilândia;MG;31
3120706;Cruzeiro da Fortaleza;MG;31
3120805;Cruzília;MG;31
3120839;Cuparaque;MG;31
3120870;Curral de Dentro;MG;31
3120904;Curvelo;MG;31
3121001;Datas;MG;31
3121100;Delfim Moreira;MG;31
3121209;Delfinópolis;MG;31
3121258;Delta;MG;31
3121308;Descoberto;MG;31
3121407;Desterro de Entre Rios;MG;31
3121506;Desterro do Melo;MG;31
3121605;Diamantina;MG;31
3121704;Diogo de Vasconcelos;MG;31
3121803;Dionísio;MG;31
3121902;Divinésia;MG;31
3122009;Divino;MG;31
3122108;Divino das Laranjeiras;MG;31
3122207;Divinolândia de Minas;MG;31
3122306;Divinópolis;MG;31
3122355;Divisa Alegre;MG;31
3122405;Divisa Nova;MG;31
3122454;Divisópolis;MG;31
3122470;Dom Bosco;MG;31
3122504;Dom Cavati;MG;31
3122603;Dom Joaquim;MG;31
3122702;Dom Silvério;MG;31
3122801;Dom Viçoso;MG;31
3122900;Dona Eusébia;MG;31
3123007;Dores de Campos;MG;31
3123106;Dores de Guanhães;MG;31
3123205;Dores do Indaiá;MG;31
3123304;Dores do Turvo;MG;31
3123403;Doresópolis;MG;31
3123502;Douradoquara;MG;31
3123528;Durandé;MG;31
3123601;Elói Mendes;MG;31
3123700;Engenheiro Caldas;MG;31
3123809;Engenheiro Navarro;MG;31
3123858;Entre Folhas;MG;31
3123908;Entre Rios de Minas;MG;31
3124005;Ervália;MG;31
3124104;Esmeraldas;MG;31
3124203;Espera Feliz;MG;31
3124302;Espinosa;MG;31
3124401;Espírito Santo do Dourado;MG;31
3124500;Estiva;MG;31
3124609;Estrela Dalva;MG;31
3124708;Estrela do Indaiá;MG;31
3124807;Estrela do Sul;MG;31
3124906;Eugenópolis;MG;31
3125002;Ewbank da Câmara;MG;31
3125101;Extrema;MG;31
3125200;Fama;MG;31
3125309;Faria Lemos;MG;31
3125408;Felício dos Santos;MG;31
3125507;São Gonçalo do Rio Preto;MG;31
3125606;Felisburgo;MG;31
3125705;Felixlândia;MG;31
3125804;Fernandes Tourinho;MG;31
3125903;Ferros;MG;31
3125952;Fervedouro;MG;31
3126000;Florestal;MG;31
3126109;Formiga;MG;31
3126208;Formoso;MG;31
3126307;Fortaleza de Minas;MG;31
3126406;Fortuna de Minas;MG;31
3126505;Francisco Badaró;MG;31
3126604;Francisco Dumont;MG;31
3126703;Francisco Sá;MG;31
3126752;Franciscópolis;MG;31
3126802;Frei Gaspar;MG;31
3126901;Frei Inocêncio;MG;31
3126950;Frei Lagonegro;MG;31
3127008;Fronteira;MG;31
3127057;Fronteira dos Vales;MG;31
3127073;Fruta de Leite;MG;31
3127107;Frutal;MG;31
3127206;Funilândia;MG;31
3127305;Galiléia;MG;31
3127339;Gameleiras;MG;31
3127354;Glaucilândia;MG;31
3127370;Goiabeira;MG;31
3127388;Goianá;MG;31
3127404;Gonçalves;MG;31
3127503;Gonzaga;MG;31
3127602;Gouveia;MG;31
3127701;Governador Valadares;MG;31
3127800;Grão Mogol;MG;31
3127909;Grupiara;MG;31
3128006;Guanhães;MG;31
3128105;Guapé;MG;31
3128204;Guaraciaba;MG;31
3128253;Guaraciama;MG;31
3128303;Guaranésia;MG;31
3128402;Guarani;MG;31
3128501;Guarará;MG;31
3128600;Guarda-Mor;MG;31
3128709;Guaxupé;MG;31
3128808;Guidoval;MG;31
3128907;Guimarânia;MG;31
3129004;Guiricema;MG;31
3129103;Gurinhatã;MG;31
3129202;Heliodora;MG;31
3129301;Iapu;MG;31
3129400;Ibertioga;MG;31
3129509;Ibiá;MG;31
3129608;Ibiaí;MG;31
3129657;Ibiracatu;MG;31
3129707;Ibiraci;MG;31
3129806;Ibirité;MG;31
3129905;Ibitiúra de Minas;MG;31
3130002;Ibituruna;MG;31
3130051;Icaraí de Minas;MG;31
3130101;Igarapé;MG;31
3130200;Igaratinga;MG;31
3130309;Iguatama;MG;31
3130408;Ijaci;MG;31
3130507;Ilicínea;MG;31
3130556;Imbé de Minas;MG;31
3130606;Inconfidentes;MG;31
3130655;Indaiabira;MG;31
3130705;Indianópolis;MG;31
3130804;Ingaí;MG;31
3130903;Inhapim;MG;31
3131000;Inhaúma;MG;31
3131109;Inimutaba;MG;31
3131158;Ipaba;MG;31
3131208;Ipanema;MG;31
3131307;Ipatinga;MG;31
3131406;Ipiaçu;MG;31
3131505;Ipuiúna;MG;31
3131604;Iraí de Minas;MG;31
3131703;Itabira;MG;31
3131802;Itabirinha;MG;31
3131901;Itabirito;MG;31
3132008;Itacambira;MG;31
3132107;Itacarambi;MG;31
3132206;Itaguara;MG;31
3132305;Itaipé;MG;31
3132404;Itajubá;MG;31
3132503;Itamarandiba;MG;31
3132602;Itamarati de Minas;MG;31
3132701;Itambacuri;MG;31
3132800;Itambé do Mato Dentro;MG;31
3132909;Itamogi;MG;31
3133006;Itamonte;MG;31
3133105;Itanhandu;MG;31
3133204;Itanhomi;MG;31
3133303;Itaobim;MG;31
3133402;Itapagipe;MG;31
3133501;Itapecerica;MG;31
3133600;Itapeva;MG;31
3133709;Itatiaiuçu;MG;31
3133758;Itaú de Minas;MG;31
3133808;Itaúna;MG;31
3133907;Itaverava;MG;31
3134004;Itinga;MG;31
3134103;Itueta;MG;31
3134202;Ituiutaba;MG;31
3134301;Itumirim;MG;31
3134400;Iturama;MG;31
3134509;Itutinga;MG;31
3134608;Jaboticatubas;MG;31
3134707;Jacinto;MG;31
3134806;Jacuí;MG;31
3134905;Jacutinga;MG;31
3135001;Jaguaraçu;MG;31
3135050;Jaíba;MG;31
3135076;Jampruca;MG;31
3135100;Janaúba;MG;31
3135209;Januária;MG;31
3135308;Japaraíba;MG;31
3135357;Japonvar;MG;31
3135407;Jeceaba;MG;31
3135456;Jenipapo de Minas;MG;31
3135506;Jequeri;MG;31
3135605;Jequitaí;MG;31
3135704;Jequitibá;MG;31
3135803;Jequitinhonha;MG;31
3135902;Jesuânia;MG;31
3136009;Joaíma;MG;31
3136108;Joanésia;MG;31
3136207;João Monlevade;MG;31
3136306;João Pinheiro;MG;31
3136405;Joaquim Felício;MG;31
3136504;Jordânia;MG;31
3136520;José Gonçalves de Minas;MG;31
3136553;José Raydan;MG;31
3136579;Josenópolis;MG;31
3136603;Nova União;MG;31
3136652;Juatuba;MG;31
3136702;Juiz de Fora;MG;31
3136801;Juramento;MG;31
3136900;Juruaia;MG;31
3136959;Juvenília;MG;31
3137007;Ladainha;MG;31
3137106;Lagamar;MG;31
3137205;Lagoa da Prata;MG;31
3137304;Lagoa dos Patos;MG;31
3137403;Lagoa Dourada;MG;31
3137502;Lagoa Formosa;MG;31
3137536;Lagoa Grande;MG;31
3137601;Lagoa Santa;MG;31
3137700;Lajinha;MG;31
3137809;Lambari;MG;31
3137908;Lamim;MG;31
3138005;Laranjal;MG;31
3138104;Lassance;MG;31
3138203;Lavras;MG;31
3138302;Leandro Ferreira;MG;31
3138351;Leme do Prado;MG;31
3138401;Leopoldina;MG;31
3138500;Liberdade;MG;31
3138609;Lima Duarte;MG;31
3138625;Limeira do Oeste;MG;31
3138658;Lontra;MG;31
3138674;Luisburgo;MG;31
3138682;Luislândia;MG;31
3138708;Luminárias;MG;31
3138807;Luz;MG;31
3138906;Machacalis;MG;31
3139003;Machado;MG;31
3139102;Madre de Deus de Minas;MG;31
3139201;Malacacheta;MG;31
3139250;Mamonas;MG;31
3139300;Manga;MG;31
3139409;Manhuaçu;MG;31
3139508;Manhumirim;MG;31
3139607;Mantena;MG;31
3139706;Maravilhas;MG;31
3139805;Mar de Espanha;MG;31
3139904;Maria da Fé;MG;31
3140001;Mariana;MG;31
3140100;Marilac;MG;31
3140159;Mário Campos;MG;31
3140209;Maripá de Minas;MG;31
3140308;Marliéria;MG;31
3140407;Marmelópolis;MG;31
3140506;Martinho Campos;MG;31
3140530;Martins Soares;MG;31
3140555;Mata Verde;MG;31
3140605;Materlândia;MG;31
3140704;Mateus Leme;MG;31
3140803;Matias Barbosa;MG;31
3140852;Matias Cardoso;MG;31
3140902;Matipó;MG;31
3141009;Mato Verde;MG;31
3141108;Matozinhos;MG;31
3141207;Matutina;MG;31
3141306;Medeiros;MG;31
3141405;Medina;MG;31
3141504;Mendes Pimentel;MG;31
3141603;Mercês;MG;31
3141702;Mesquita;MG;31
3141801;Minas Novas;MG;31
3141900;Minduri;MG;31
3142007;Mirabela;MG;31
3142106;Miradouro;MG;31
3142205;Miraí;MG;31
3142254;Miravânia;MG;31
3142304;Moeda;MG;31
3142403;Moema;MG;31
3142502;Monjolos;MG;31
3142601;Monsenhor Paulo;MG;31
3142700;Montalvânia;MG;31
3142809;Monte Alegre de Minas;MG;31
3142908;Monte Azul;MG;31
3143005;Monte Belo;MG;31
3143104;Monte Carmelo;MG;31
3143153;Monte Formoso;MG;31
3143203;Monte Santo de Minas;MG;31
3143302;Montes Claros;MG;31
3143401;Monte Sião;MG;31
3143450;Montezuma;MG;31
3143500;Morada Nova de Minas;MG;31
3143609;Morro da Garça;MG;31
3143708;Morro do Pilar;MG;31
3143807;Munhoz;MG;31
3143906;Muriaé;MG;31
3144003;Mutum;MG;31
3144102;Muzambinho;MG;31
3144201;Nacip Raydan;MG;31
3144300;Nanuque;MG;31
3144359;Naque;MG;31
3144375;Natalândia;MG;31
3144409;Natércia;MG;31
3144508;Nazareno;MG;31
3144607;Nepomuceno;MG;31
3144656;Ninheira;MG;31
3144672;Nova Belém;MG;31
3144706;Nova Era;MG;31
3144805;Nova Lima;MG;31
3144904;Nova Módica;MG;31
3145000;Nova Ponte;MG;31
3145059;Nova Porteirinha;MG;31
3145109;Nova Resende;MG;31
3145208;Nova Serrana;MG;31
3145307;Novo Cruzeiro;MG;31
3145356;Novo Oriente de Minas;MG;31
3145372;Novorizonte;MG;31
3145406;Olaria;MG;31
3145455;Olhos-d'Água;MG;31
3145505;Olímpio Noronha;MG;31
3145604;Oliveira;MG;31
3145703;Oliveira Fortes;MG;31
3145802;Onça de Pitangui;MG;31
3145851;Oratórios;MG;31
3145877;Orizânia;MG;31
3145901;Ouro Branco;MG;31
3146008;Ouro Fino;MG;31
3146107;Ouro Preto;MG;31
3146206;Ouro Verde de Minas;MG;31
3146255;Padre Carvalho;MG;31
3146305;Padre Paraíso;MG;31
3146404;Paineiras;MG;31
3146503;Pains;MG;31
3146552;Pai Pedro;MG;31
3146602;Paiva;MG;31
3146701;Palma;MG;31
3146750;Palmópolis;MG;31
3146909;Papagaios;MG;31
3147006;Paracatu;MG;31
3147105;Pará de Minas;MG;31
3147204;Paraguaçu;MG;31
3147303;Paraisópolis;MG;31
3147402;Paraopeba;MG;31
3147501;Passabém;MG;31
3147600;Passa Quatro;MG;31
3147709;Passa Tempo;MG;31
3147808;Passa-Vinte;MG;31
3147907;Passos;MG;31
3147956;Patis;MG;31
3148004;Patos de Minas;MG;31
3148103;Patrocínio;MG;31
3148202;Patrocínio do Muriaé;MG;31
3148301;Paula Cândido;MG;31
3148400;Paulistas;MG;31
3148509;Pavão;MG;31
3148608;Peçanha;MG;31
3148707;Pedra Azul;MG;31
3148756;Pedra Bonita;MG;31
3148806;Pedra do Anta;MG;31
3148905;Pedra do Indaiá;MG;31
3149002;Pedra Dourada;MG;31
3149101;Pedralva;MG;31
3149150;Pedras de Maria da Cruz;MG;31
3149200;Pedrinópolis;MG;31
3149309;Pedro Leopoldo;MG;31
3149408;Pedro Teixeira;MG;31
3149507;Pequeri;MG;31
3149606;Pequi;MG;31
3149705;Perdigão;MG;31
3149804;Perdizes;MG;31
3149903;Perdões;MG;31
3149952;Periquito;MG;31
3150000;Pescador;MG;31
3150109;Piau;MG;31
3150158;Piedade de Caratinga;MG;31
3150208;Piedade de Ponte Nova;MG;31
3150307;Piedade do Rio Grande;MG;31
3150406;Piedade dos Gerais;MG;31
3150505;Pimenta;MG;31
3150539;Pingo-d'Água;MG;31
3150570;Pintópolis;MG;31
3150604;Piracema;MG;31
3150703;Pirajuba;MG;31
3150802;Piranga;MG;31
3150901;Piranguçu;MG;31
3151008;Piranguinho;MG;31
3151107;Pirapetinga;MG;31
3151206;Pirapora;MG;31
3151305;Piraúba;MG;31
3151404;Pitangui;MG;31
3151503;Piumhi;MG;31
3151602;Planura;MG;31
3151701;Poço Fundo;MG;31
3151800;Poços de Caldas;MG;31
3151909;Pocrane;MG;31
3152006;Pompéu;MG;31
3152105;Ponte Nova;MG;31
3152131;Ponto Chique;MG;31
3152170;Ponto dos Volantes;MG;31
3152204;Porteirinha;MG;31
3152303;Porto Firme;MG;31
3152402;Poté;MG;31
3152501;Pouso Alegre;MG;31
3152600;Pouso Alto;MG;31
3152709;Prados;MG;31
3152808;Prata;MG;31
3152907;Pratápolis;MG;31
3153004;Pratinha;MG;31
3153103;Presidente Bernardes;MG;31
3153202;Presidente Juscelino;MG;31
3153301;Presidente Kubitschek;MG;31
3153400;Presidente Olegário;MG;31
3153509;Alto Jequitibá;MG;31
3153608;Prudente de Morais;MG;31
3153707;Quartel Geral;MG;31
3153806;Queluzito;MG;31
3153905;Raposos;MG;31
3154002;Raul Soares;MG;31
3154101;Recreio;MG;31
3154150;Reduto;MG;31
3154200;Resende Costa;MG;31
3154309;Resplendor;MG;31
3154408;Ressaquinha;MG;31
3154457;Riachinho;MG;31
3154507;Riacho dos Machados;MG;31
3154606;Ribeirão das Neves;MG;31
3154705;Ribeirão Vermelho;MG;31
3154804;Rio Acima;MG;31
3154903;Rio Casca;MG;31
3155009;Rio Doce;MG;31
3155108;Rio do Prado;MG;31
3155207;Rio Espera;MG;31
3155306;Rio Manso;MG;31
3155405;Rio Novo;MG;31
3155504;Rio Paranaíba;MG;31
3155603;Rio Pardo de Minas;MG;31
3155702;Rio Piracicaba;MG;31
3155801;Rio Pomba;MG;31
3155900;Rio Preto;MG;31
3156007;Rio Vermelho;MG;31
3156106;Ritápolis;MG;31
3156205;Rochedo de Minas;MG;31
3156304;Rodeiro;MG;31
3156403;Romaria;MG;31
3156452;Rosário da Limeira;MG;31
3156502;Rubelita;MG;31
3156601;Rubim;MG;31
3156700;Sabará;MG;31
3156809;Sabinópolis;MG;31
3156908;Sacramento;MG;31
3157005;Salinas;MG;31
3157104;Salto da Divisa;MG;31
3157203;Santa Bárbara;MG;31
3157252;Santa Bárbara do Leste;MG;31
3157278;Santa Bárbara do Monte Verde;MG;31
3157302;Santa Bárbara do Tugúrio;MG;31
3157336;Santa Cruz de Minas;MG;31
3157377;Santa Cruz de Salinas;MG;31
3157401;Santa Cruz do Escalvado;MG;31
3157500;Santa Efigênia de Minas;MG;31
3157609;Santa Fé de Minas;MG;31
3157658;Santa Helena de Minas;MG;31
3157708;Santa Juliana;MG;31
3157807;Santa Luzia;MG;31
3157906;Santa Margarida;MG;31
3158003;Santa Maria de Itabira;MG;31
3158102;Santa Maria do Salto;MG;31
3158201;Santa Maria do Suaçuí;MG;31
3158300;Santana da Vargem;MG;31
3158409;Santana de Cataguases;MG;31
3158508;Santana de Pirapama;MG;31
3158607;Santana do Deserto;MG;31
3158706;Santana do Garambéu;MG;31
3158805;Santana do Jacaré;MG;31
3158904;Santana do Manhuaçu;MG;31
3158953;Santana do Paraíso;MG;31
3159001;Santana do Riacho;MG;31
3159100;Santana dos Montes;MG;31
3159209;Santa Rita de Caldas;MG;31
3159308;Santa Rita de Jacutinga;MG;31
3159357;Santa Rita de Minas;MG;31
3159407;Santa Rita de Ibitipoca;MG;31
3159506;Santa Rita do Itueto;MG;31
3159605;Santa Rita do Sapucaí;MG;31
3159704;Santa Rosa da Serra;MG;31
3159803;Santa Vitória;MG;31
3159902;Santo Antônio do Amparo;MG;31
3160009;Santo Antônio do Aventureiro;MG;31
3160108;Santo Antônio do Grama;MG;31
3160207;Santo Antônio do Itambé;MG;31
3160306;Santo Antônio do Jacinto;MG;31
3160405;Santo Antônio do Monte;MG;31
3160454;Santo Antônio do Retiro;MG;31
3160504;Santo Antônio do Rio Abaixo;MG;31
3160603;Santo Hipólito;MG;31
3160702;Santos Dumont;MG;31
3160801;São Bento Abade;MG;31
3160900;São Brás do Suaçuí;MG;31
3160959;São Domingos das Dores;MG;31
3161007;São Domingos do Prata;MG;31
3161056;São Félix de Minas;MG;31
3161106;São Francisco;MG;31
3161205;São Francisco de Paula;MG;31
3161304;São Francisco de Sales;MG;31
3161403;São Francisco do Glória;MG;31
3161502;São Geraldo;MG;31
3161601;São Geraldo da Piedade;MG;31
3161650;São Geraldo do Baixio;MG;31
3161700;São Gonçalo do Abaeté;MG;31
3161809;São Gonçalo do Pará;MG;31
3161908;São Gonçalo do Rio Abaixo;MG;31
3162005;São Gonçalo do Sapucaí;MG;31
3162104;São Gotardo;MG;31
3162203;São João Batista do Glória;MG;31
3162252;São João da Lagoa;MG;31
3162302;São João da Mata;MG;31
3162401;São João da Ponte;MG;31
3162450;São João das Missões;MG;31
3162500;São João del Rei;MG;31
3162559;São João do Manhuaçu;MG;31
3162575;São João do Manteninha;MG;31
3162609;São João do Oriente;MG;31
3162658;São João do Pacuí;MG;31
3162708;São João do Paraíso;MG;31
3162807;São João Evangelista;MG;31
3162906;São João Nepomuceno;MG;31
3162922;São Joaquim de Bicas;MG;31
3162948;São José da Barra;MG;31
3162955;São José da Lapa;MG;31
3163003;São José da Safira;MG;31
3163102;São José da Varginha;MG;31
3163201;São José do Alegre;MG;31
3163300;São José do Divino;MG;31
3163409;São José do Goiabal;MG;31
3163508;São José do Jacuri;MG;31
3163607;São José do Mantimento;MG;31
3163706;São Lourenço;MG;31
3163805;São Miguel do Anta;MG;31
3163904;São Pedro da União;MG;31
3164001;São Pedro dos Ferros;MG;31
3164100;São Pedro do Suaçuí;MG;31
3164209;São Romão;MG;31
3164308;São Roque de Minas;MG;31
3164407;São Sebastião da Bela Vista;MG;31
3164431;São Sebastião da Vargem Alegre;MG;31
3164472;São Sebastião do Anta;MG;31
3164506;São Sebastião do Maranhão;MG;31
3164605;São Sebastião do Oeste;MG;31
3164704;São Sebastião do Paraíso;MG;31
3164803;São Sebastião do Rio Preto;MG;31
3164902;São Sebastião do Rio Verde;MG;31
3165008;São Tiago;MG;31
3165107;São Tomás de Aquino;MG;31
3165206;São Thomé das Letras;MG;31
3165305;São Vicente de Minas;MG;31
3165404;Sapucaí-Mirim;MG;31
3165503;Sardoá;MG;31
3165537;Sarzedo;MG;31
3165552;Setubinha;MG;31
3165560;Sem-Peixe;MG;31
3165578;Senador Amaral;MG;31
3165602;Senador Cortes;MG;31
3165701;Senador Firmino;MG;31
3165800;Senador José Bento;MG;31
3165909;Senador Modestino Gonçalves;MG;31
3166006;Senhora de Oliveira;MG;31
3166105;Senhora do Porto;MG;31
3166204;Senhora dos Remédios;MG;31
3166303;Sericita;MG;31
3166402;Seritinga;MG;31
3166501;Serra Azul de Minas;MG;31
3166600;Serra da Saudade;MG;31
3166709;Serra dos Aimorés;MG;31
3166808;Serra do Salitre;MG;31
3166907;Serrania;MG;31
3166956;Serranópolis de Minas;MG;31
3167004;Serranos;MG;31
3167103;Serro;MG;31
3167202;Sete Lagoas;MG;31
3167301;Silveirânia;MG;31
3167400;Silvianópolis;MG;31
3167509;Simão Pereira;MG;31
3167608;Simonésia;MG;31
3167707;Sobrália;MG;31
3167806;Soledade de Minas;MG;31
3167905;Tabuleiro;MG;31
3168002;Taiobeiras;MG;31
3168051;Taparuba;MG;31
3168101;Tapira;MG;31
3168200;Tapiraí;MG;31
3168309;Taquaraçu de Minas;MG;31
3168408;Tarumirim;MG;31
3168507;Teixeiras;MG;31
3168606;Teófilo Otoni;MG;31
3168705;Timóteo;MG;31
3168804;Tiradentes;MG;31
3168903;Tiros;MG;31
3169000;Tocantins;MG;31
3169059;Tocos do Moji;MG;31
3169109;Toledo;MG;31
3169208;Tombos;MG;31
3169307;Três Corações;MG;31
3169356;Três Marias;MG;31
3169406;Três Pontas;MG;31
3169505;Tumiritinga;MG;31
3169604;Tupaciguara;MG;31
3169703;Turmalina;MG;31
3169802;Turvolândia;MG;31
3169901;Ubá;MG;31
3170008;Ubaí;MG;31
3170057;Ubaporanga;MG;31
3170107;Uberaba;MG;31
3170206;Uberlândia;MG;31
3170305;Umburatiba;MG;31
3170404;Unaí;MG;31
3170438;União de Minas;MG;31
3170479;Uruana de Minas;MG;31
3170503;Urucânia;MG;31
3170529;Urucuia;MG;31
3170578;Vargem Alegre;MG;31
3170602;Vargem Bonita;MG;31
3170651;Vargem Grande do Rio Pardo;MG;31
3170701;Varginha;MG;31
3170750;Varjão de Minas;MG;31
3170800;Várzea da Palma;MG;31
3170909;Varzelândia;MG;31
3171006;Vazante;MG;31
3171030;Verdelândia;MG;31
3171071;Veredinha;MG;31
3171105;Veríssimo;MG;31
3171154;Vermelho Novo;MG;31
3171204;Vespasiano;MG;31
3171303;Viçosa;MG;31
3171402;Vieiras;MG;31
3171501;Mathias Lobato;MG;31
3171600;Virgem da Lapa;MG;31
3171709;Virgínia;MG;31
3171808;Virginópolis;MG;31
3171907;Virgolândia;MG;31
3172004;Visconde do Rio Branco;MG;31
3172103;Volta Grande;MG;31
3172202;Wenceslau Braz;MG;31
3200102;Afonso Cláudio;ES;32
3200136;Águia Branca;ES;32
3200169;Água Doce do Norte;ES;32
3200201;Alegre;ES;32
3200300;Alfredo Chaves;ES;32
3200359;Alto Rio Novo;ES;32
3200409;Anchieta;ES;32
3200508;Apiacá;ES;32
3200607;Aracruz;ES;32
3200706;Atilio Vivacqua;ES;32
3200805;Baixo Guandu;ES;32
3200904;Barra de São Francisco;ES;32
3201001;Boa Esperança;ES;32
3201100;Bom Jesus do Norte;ES;32
3201159;Brejetuba;ES;32
3201209;Cachoeiro de Itapemirim;ES;32
3201308;Cariacica;ES;32
3201407;Castelo;ES;32
3201506;Colatina;ES;32
3201605;Conceição da Barra;ES;32
3201704;Conceição do Castelo;ES;32
3201803;Divino de São Lourenço;ES;32
3201902;Domingos Martins;ES;32
3202009;Dores do Rio Preto;ES;32
3202108;Ecoporanga;ES;32
3202207;Fundão;ES;32
3202256;Governador Lindenberg;ES;32
3202306;Guaçuí;ES;32
3202405;Guarapari;ES;32
3202454;Ibatiba;ES;32
3202504;Ibiraçu;ES;32
3202553;Ibitirama;ES;32
3202603;Iconha;ES;32
3202652;Irupi;ES;32
3202702;Itaguaçu;ES;32
3202801;Itapemirim;ES;32
3202900;Itarana;ES;32
3203007;Iúna;ES;32
3203056;Jaguaré;ES;32
3203106;Jerônimo Monteiro;ES;32
3203130;João Neiva;ES;32
3203163;Laranja da Terra;ES;32
3203205;Linhares;ES;32
3203304;Mantenópolis;ES;32
3203320;Marataízes;ES;32
3203346;Marechal Floriano;ES;32
3203353;Marilândia;ES;32
3203403;Mimoso do Sul;ES;32
3203502;Montanha;ES;32
3203601;Mucurici;ES;32
3203700;Muniz Freire;ES;32
3203809;Muqui;ES;32
3203908;Nova Venécia;ES;32
3204005;Pancas;ES;32
3204054;Pedro Canário;ES;32
3204104;Pinheiros;ES;32
3204203;Piúma;ES;32
3204252;Ponto Belo;ES;32
3204302;Presidente Kennedy;ES;32
3204351;Rio Bananal;ES;32
3204401;Rio Novo do Sul;ES;32
3204500;Santa Leopoldina;ES;32
3204559;Santa Maria de Jetibá;ES;32
3204609;Santa Teresa;ES;32
3204658;São Domingos do Norte;ES;32
3204708;São Gabriel da Palha;ES;32
3204807;São José do Calçado;ES;32
3204906;São Mateus;ES;32
3204955;São Roque do Canaã;ES;32
3205002;Serra;ES;32
3205010;Sooretama;ES;32
3205036;Vargem Alta;ES;32
3205069;Venda Nova do Imigrante;ES;32
3205101;Viana;ES;32
3205150;Vila Pavão;ES;32
3205176;Vila Valério;ES;32
3205200;Vila Velha;ES;32
3205309;Vitória;ES;32
3300100;Angra dos Reis;RJ;33
3300159;Aperibé;RJ;33
3300209;Araruama;RJ;33
3300225;Areal;RJ;33
3300233;Armação dos Búzios;RJ;33
3300258;Arraial do Cabo;RJ;33
3300308;Barra do Piraí;RJ;33
3300407;Barra Mansa;RJ;33
3300456;Belford Roxo;RJ;33
3300506;Bom Jardim;RJ;33
3300605;Bom Jesus do Itabapoana;RJ;33
3300704;Cabo Frio;RJ;33
3300803;Cachoeiras de Macacu;RJ;33
3300902;Cambuci;RJ;33
3300936;Carapebus;RJ;33
3300951;Comendador Levy Gasparian;RJ;33
3301009;Campos dos Goytacazes;RJ;33
3301108;Cantagalo;RJ;33
3301157;Cardoso Moreira;RJ;33
3301207;Carmo;RJ;33
3301306;Casimiro de Abreu;RJ;33
3301405;Conceição de Macabu;RJ;33
3301504;Cordeiro;RJ;33
3301603;Duas Barras;RJ;33
3301702;Duque de Caxias;RJ;33
3301801;Engenheiro Paulo de Frontin;RJ;33
3301850;Guapimirim;RJ;33
3301876;Iguaba Grande;RJ;33
3301900;Itaboraí;RJ;33
3302007;Itaguaí;RJ;33
3302056;Italva;RJ;33
3302106;Itaocara;RJ;33
3302205;Itaperuna;RJ;33
3302254;Itatiaia;RJ;33
3302270;Japeri;RJ;33
3302304;Laje do Muriaé;RJ;33
3302403;Macaé;RJ;33
3302452;Macuco;RJ;33
3302502;Magé;RJ;33
3302601;Mangaratiba;RJ;33
3302700;Maricá;RJ;33
3302809;Mendes;RJ;33
3302858;Mesquita;RJ;33
3302908;Miguel Pereira;RJ;33
3303005;Miracema;RJ;33
3303104;Natividade;RJ;33
3303203;Nilópolis;RJ;33
3303302;Niterói;RJ;33
3303401;Nova Friburgo;RJ;33
3303500;Nova Iguaçu;RJ;33
3303609;Paracambi;RJ;33
3303708;Paraíba do Sul;RJ;33
3303807;Paraty;RJ;33
3303856;Paty do Alferes;RJ;33
3303906;Petrópolis;RJ;33
3303955;Pinheiral;RJ;33
3304003;Piraí;RJ;33
3304102;Porciúncula;RJ;33
3304110;Porto Real;RJ;33
3304128;Quatis;RJ;33
3304144;Queimados;RJ;33
3304151;Quissamã;RJ;33
3304201;Resende;RJ;33
3304300;Rio Bonito;RJ;33
3304409;Rio Claro;RJ;33
3304508;Rio das Flores;RJ;33
3304524;Rio das Ostras;RJ;33
3304557;Rio de Janeiro;RJ;33
3304607;Santa Maria Madalena;RJ;33
3304706;Santo Antônio de Pádua;RJ;33
3304755;São Francisco de Itabapoana;RJ;33
3304805;São Fidélis;RJ;33
3304904;São Gonçalo;RJ;33
3305000;São João da Barra;RJ;33
3305109;São João de Meriti;RJ;33
3305133;São José de Ubá;RJ;33
3305158;São José do Vale do Rio Preto;RJ;33
3305208;São Pedro da Aldeia;RJ;33
3305307;São Sebastião do Alto;RJ;33
3305406;Sapucaia;RJ;33
3305505;Saquarema;RJ;33
3305554;Seropédica;RJ;33
3305604;Silva Jardim;RJ;33
3305703;Sumidouro;RJ;33
3305752;Tanguá;RJ;33
3305802;Teresópolis;RJ;33
3305901;Trajano de Moraes;RJ;33
3306008;Três Rios;RJ;33
3306107;Valença;RJ;33
3306156;Varre-Sai;RJ;33
3306206;Vassouras;RJ;33
3306305;Volta Redonda;RJ;33
3500105;Adamantina;SP;35
3500204;Adolfo;SP;35
3500303;Aguaí;SP;35
3500402;Águas da Prata;SP;35
3500501;Águas de Lindóia;SP;35
3500550;Águas de Santa Bárbara;SP;35
3500600;Águas de São Pedro;SP;35
3500709;Agudos;SP;35
3500758;Alambari;SP;35
3500808;Alfredo Marcondes;SP;35
3500907;Altair;SP;35
3501004;Altinópolis;SP;35
3501103;Alto Alegre;SP;35
3501152;Alumínio;SP;35
3501202;Álvares Florence;SP;35
3501301;Álvares Machado;SP;35
3501400;Álvaro de Carvalho;SP;35
3501509;Alvinlândia;SP;35
3501608;Americana;SP;35
3501707;Américo Brasiliense;SP;35
3501806;Américo de Campos;SP;35
3501905;Amparo;SP;35
3502002;Analândia;SP;35
3502101;Andradina;SP;35
3502200;Angatuba;SP;35
3502309;Anhembi;SP;35
3502408;Anhumas;SP;35
3502507;Aparecida;SP;35
3502606;Aparecida d'Oeste;SP;35
3502705;Apiaí;SP;35
3502754;Araçariguama;SP;35
3502804;Araçatuba;SP;35
3502903;Araçoiaba da Serra;SP;35
3503000;Aramina;SP;35
3503109;Arandu;SP;35
3503158;Arapeí;SP;35
3503208;Araraquara;SP;35
3503307;Araras;SP;35
3503356;Arco-Íris;SP;35
3503406;Arealva;SP;35
3503505;Areias;SP;35
3503604;Areiópolis;SP;35
3503703;Ariranha;SP;35
3503802;Artur Nogueira;SP;35
3503901;Arujá;SP;35
3503950;Aspásia;SP;35
3504008;Assis;SP;35
3504107;Atibaia;SP;35
3504206;Auriflama;SP;35
3504305;Avaí;SP;35
3504404;Avanhandava;SP;35
3504503;Avaré;SP;35
3504602;Bady Bassitt;SP;35
3504701;Balbinos;SP;35
3504800;Bálsamo;SP;35
3504909;Bananal;SP;35
3505005;Barão de Antonina;SP;35
3505104;Barbosa;SP;35
3505203;Bariri;SP;35
3505302;Barra Bonita;SP;35
3505351;Barra do Chapéu;SP;35
3505401;Barra do Turvo;SP;35
3505500;Barretos;SP;35
3505609;Barrinha;SP;35
3505708;Barueri;SP;35
3505807;Bastos;SP;35
3505906;Batatais;SP;35
3506003;Bauru;SP;35
3506102;Bebedouro;SP;35
3506201;Bento de Abreu;SP;35
3506300;Bernardino de Campos;SP;35
3506359;Bertioga;SP;35
3506409;Bilac;SP;35
3506508;Birigui;SP;35
3506607;Biritiba-Mirim;SP;35
3506706;Boa Esperança do Sul;SP;35
3506805;Bocaina;SP;35
3506904;Bofete;SP;35
3507001;Boituva;SP;35
3507100;Bom Jesus dos Perdões;SP;35
3507159;Bom Sucesso de Itararé;SP;35
3507209;Borá;SP;35
3507308;Boracéia;SP;35
3507407;Borborema;SP;35
3507456;Borebi;SP;35
3507506;Botucatu;SP;35
3507605;Bragança Paulista;SP;35
3507704;Braúna;SP;35
3507753;Brejo Alegre;SP;35
3507803;Brodowski;SP;35
3507902;Brotas;SP;35
3508009;Buri;SP;35
3508108;Buritama;SP;35
3508207;Buritizal;SP;35
3508306;Cabrália Paulista;SP;35
3508405;Cabreúva;SP;35
3508504;Caçapava;SP;35
3508603;Cachoeira Paulista;SP;35
3508702;Caconde;SP;35
3508801;Cafelândia;SP;35
3508900;Caiabu;SP;35
3509007;Caieiras;SP;35
3509106;Caiuá;SP;35
3509205;Cajamar;SP;35
3509254;Cajati;SP;35
3509304;Cajobi;SP;35
3509403;Cajuru;SP;35
3509452;Campina do Monte Alegre;SP;35
3509502;Campinas;SP;35
3509601;Campo Limpo Paulista;SP;35
3509700;Campos do Jordão;SP;35
3509809;Campos Novos Paulista;SP;35
3509908;Cananéia;SP;35
3509957;Canas;SP;35
3510005;Cândido Mota;SP;35
3510104;Cândido Rodrigues;SP;35
3510153;Canitar;SP;35
3510203;Capão Bonito;SP;35
3510302;Capela do Alto;SP;35
3510401;Capivari;SP;35
3510500;Caraguatatuba;SP;35
3510609;Carapicuíba;SP;35
3510708;Cardoso;SP;35
3510807;Casa Branca;SP;35
3510906;Cássia dos Coqueiros;SP;35
3511003;Castilho;SP;35
3511102;Catanduva;SP;35
3511201;Catiguá;SP;35
3511300;Cedral;SP;35
3511409;Cerqueira César;SP;35
3511508;Cerquilho;SP;35
3511607;Cesário Lange;SP;35
3511706;Charqueada;SP;35
3511904;Clementina;SP;35
3512001;Colina;SP;35
3512100;Colômbia;SP;35
3512209;Conchal;SP;35
3512308;Conchas;SP;35
3512407;Cordeirópolis;SP;35
3512506;Coroados;SP;35
3512605;Coronel Macedo;SP;35
3512704;Corumbataí;SP;35
3512803;Cosmópolis;SP;35
3512902;Cosmorama;SP;35
3513009;Cotia;SP;35
3513108;Cravinhos;SP;35
3513207;Cristais Paulista;SP;35
3513306;Cruzália;SP;35
3513405;Cruzeiro;SP;35
3513504;Cubatão;SP;35
3513603;Cunha;SP;35
3513702;Descalvado;SP;35
3513801;Diadema;SP;35
3513850;Dirce Reis;SP;35
3513900;Divinolândia;SP;35
3514007;Dobrada;SP;35
3514106;Dois Córregos;SP;35
3514205;Dolcinópolis;SP;35
3514304;Dourado;SP;35
3514403;Dracena;SP;35
3514502;Duartina;SP;35
3514601;Dumont;SP;35
3514700;Echaporã;SP;35
3514809;Eldorado;SP;35
3514908;Elias Fausto;SP;35
3514924;Elisiário;SP;35
3514957;Embaúba;SP;35
3515004;Embu das Artes;SP;35
3515103;Embu-Guaçu;SP;35
3515129;Emilianópolis;SP;35
3515152;Engenheiro Coelho;SP;35
3515186;Espírito Santo do Pinhal;SP;35
3515194;Espírito Santo do Turvo;SP;35
3515202;Estrela d'Oeste;SP;35
3515301;Estrela do Norte;SP;35
3515350;Euclides da Cunha Paulista;SP;35
3515400;Fartura;SP;35
3515509;Fernandópolis;SP;35
3515608;Fernando Prestes;SP;35
3515657;Fernão;SP;35
3515707;Ferraz de Vasconcelos;SP;35
3515806;Flora Rica;SP;35
3515905;Floreal;SP;35
3516002;Flórida Paulista;SP;35
3516101;Florínia;SP;35
3516200;Franca;SP;35
3516309;Francisco Morato;SP;35
3516408;Franco da Rocha;SP;35
3516507;Gabriel Monteiro;SP;35
3516606;Gália;SP;35
3516705;Garça;SP;35
3516804;Gastão Vidigal;SP;35
3516853;Gavião Peixoto;SP;35
3516903;General Salgado;SP;35
3517000;Getulina;SP;35
3517109;Glicério;SP;35
3517208;Guaiçara;SP;35
3517307;Guaimbê;SP;35
3517406;Guaíra;SP;35
3517505;Guapiaçu;SP;35
3517604;Guapiara;SP;35
3517703;Guará;SP;35
3517802;Guaraçaí;SP;35
3517901;Guaraci;SP;35
3518008;Guarani d'Oeste;SP;35
3518107;Guarantã;SP;35
3518206;Guararapes;SP;35
3518305;Guararema;SP;35
3518404;Guaratinguetá;SP;35
3518503;Guareí;SP;35
3518602;Guariba;SP;35
3518701;Guarujá;SP;35
3518800;Guarulhos;SP;35
3518859;Guatapará;SP;35
3518909;Guzolândia;SP;35
3519006;Herculândia;SP;35
3519055;Holambra;SP;35
3519071;Hortolândia;SP;35
3519105;Iacanga;SP;35
3519204;Iacri;SP;35
3519253;Iaras;SP;35
3519303;Ibaté;SP;35
3519402;Ibirá;SP;35
3519501;Ibirarema;SP;35
3519600;Ibitinga;SP;35
3519709;Ibiúna;SP;35
3519808;Icém;SP;35
3519907;Iepê;SP;35
3520004;Igaraçu do Tietê;SP;35
3520103;Igarapava;SP;35
3520202;Igaratá;SP;35
3520301;Iguape;SP;35
3520400;Ilhabela;SP;35
3520426;Ilha Comprida;SP;35
3520442;Ilha Solteira;SP;35
3520509;Indaiatuba;SP;35
3520608;Indiana;SP;35
3520707;Indiaporã;SP;35
3520806;Inúbia Paulista;SP;35
3520905;Ipaussu;SP;35
3521002;Iperó;SP;35
3521101;Ipeúna;SP;35
3521150;Ipiguá;SP;35
3521200;Iporanga;SP;35
3521309;Ipuã;SP;35
3521408;Iracemápolis;SP;35
3521507;Irapuã;SP;35
3521606;Irapuru;SP;35
3521705;Itaberá;SP;35
3521804;Itaí;SP;35
3521903;Itajobi;SP;35
3522000;Itaju;SP;35
3522109;Itanhaém;SP;35
3522158;Itaóca;SP;35
3522208;Itapecerica da Serra;SP;35
3522307;Itapetininga;SP;35
3522406;Itapeva;SP;35
3522505;Itapevi;SP;35
3522604;Itapira;SP;35
3522653;Itapirapuã Paulista;SP;35
3522703;Itápolis;SP;35
3522802;Itaporanga;SP;35
3522901;Itapuí;SP;35
3523008;Itapura;SP;35
3523107;Itaquaquecetuba;SP;35
3523206;Itararé;SP;35
3523305;Itariri;SP;35
3523404;Itatiba;SP;35
3523503;Itatinga;SP;35
3523602;Itirapina;SP;35
3523701;Itirapuã;SP;35
3523800;Itobi;SP;35
3523909;Itu;SP;35
3524006;Itupeva;SP;35
3524105;Ituverava;SP;35
3524204;Jaborandi;SP;35
3524303;Jaboticabal;SP;35
3524402;Jacareí;SP;35
3524501;Jaci;SP;35
3524600;Jacupiranga;SP;35
3524709;Jaguariúna;SP;35
3524808;Jales;SP;35
3524907;Jambeiro;SP;35
3525003;Jandira;SP;35
3525102;Jardinópolis;SP;35
3525201;Jarinu;SP;35
3525300;Jaú;SP;35
3525409;Jeriquara;SP;35
3525508;Joanópolis;SP;35
3525607;João Ramalho;SP;35
3525706;José Bonifácio;SP;35
3525805;Júlio Mesquita;SP;35
3525854;Jumirim;SP;35
3525904;Jundiaí;SP;35
3526001;Junqueirópolis;SP;35
3526100;Juquiá;SP;35
3526209;Juquitiba;SP;35
3526308;Lagoinha;SP;35
3526407;Laranjal Paulista;SP;35
3526506;Lavínia;SP;35
3526605;Lavrinhas;SP;35
3526704;Leme;SP;35
3526803;Lençóis Paulista;SP;35
3526902;Limeira;SP;35
3527009;Lindóia;SP;35
3527108;Lins;SP;35
3527207;Lorena;SP;35
3527256;Lourdes;SP;35
3527306;Louveira;SP;35
3527405;Lucélia;SP;35
3527504;Lucianópolis;SP;35
3527603;Luís Antônio;SP;35
3527702;Luiziânia;SP;35
3527801;Lupércio;SP;35
3527900;Lutécia;SP;35
3528007;Macatuba;SP;35
3528106;Macaubal;SP;35
3528205;Macedônia;SP;35
3528304;Magda;SP;35
3528403;Mairinque;SP;35
3528502;Mairiporã;SP;35
3528601;Manduri;SP;35
3528700;Marabá Paulista;SP;35
3528809;Maracaí;SP;35
3528858;Marapoama;SP;35
3528908;Mariápolis;SP;35
3529005;Marília;SP;35
3529104;Marinópolis;SP;35
3529203;Martinópolis;SP;35
3529302;Matão;SP;35
3529401;Mauá;SP;35
3529500;Mendonça;SP;35
3529609;Meridiano;SP;35
3529658;Mesópolis;SP;35
3529708;Miguelópolis;SP;35
3529807;Mineiros do Tietê;SP;35
3529906;Miracatu;SP;35
3530003;Mira Estrela;SP;35
3530102;Mirandópolis;SP;35
3530201;Mirante do Paranapanema;SP;35
3530300;Mirassol;SP;35
3530409;Mirassolândia;SP;35
3530508;Mococa;SP;35
3530607;Mogi das Cruzes;SP;35
3530706;Mogi Guaçu;SP;35
3530805;Moji Mirim;SP;35
3530904;Mombuca;SP;35
3531001;Monções;SP;35
3531100;Mongaguá;SP;35
3531209;Monte Alegre do Sul;SP;35
3531308;Monte Alto;SP;35
3531407;Monte Aprazível;SP;35
3531506;Monte Azul Paulista;SP;35
3531605;Monte Castelo;SP;35
3531704;Monteiro Lobato;SP;35
3531803;Monte Mor;SP;35
3531902;Morro Agudo;SP;35
3532009;Morungaba;SP;35
3532058;Motuca;SP;35
3532108;Murutinga do Sul;SP;35
3532157;Nantes;SP;35
3532207;Narandiba;SP;35
3532306;Natividade da Serra;SP;35
3532405;Nazaré Paulista;SP;35
3532504;Neves Paulista;SP;35
3532603;Nhandeara;SP;35
3532702;Nipoã;SP;35
3532801;Nova Aliança;SP;35
3532827;Nova Campina;SP;35
3532843;Nova Canaã Paulista;SP;35
3532868;Nova Castilho;SP;35
3532900;Nova Europa;SP;35
3533007;Nova Granada;SP;35
3533106;Nova Guataporanga;SP;35
3533205;Nova Independência;SP;35
3533254;Novais;SP;35
3533304;Nova Luzitânia;SP;35
3533403;Nova Odessa;SP;35
3533502;Novo Horizonte;SP;35
3533601;Nuporanga;SP;35
3533700;Ocauçu;SP;35
3533809;Óleo;SP;35
3533908;Olímpia;SP;35
3534005;Onda Verde;SP;35
3534104;Oriente;SP;35
3534203;Orindiúva;SP;35
3534302;Orlândia;SP;35
3534401;Osasco;SP;35
3534500;Oscar Bressane;SP;35
3534609;Osvaldo Cruz;SP;35
3534708;Ourinhos;SP;35
3534757;Ouroeste;SP;35
3534807;Ouro Verde;SP;35
3534906;Pacaembu;SP;35
3535002;Palestina;SP;35
3535101;Palmares Paulista;SP;35
3535200;Palmeira d'Oeste;SP;35
3535309;Palmital;SP;35
3535408;Panorama;SP;35
3535507;Paraguaçu Paulista;SP;35
3535606;Paraibuna;SP;35
3535705;Paraíso;SP;35
3535804;Paranapanema;SP;35
3535903;Paranapuã;SP;35
3536000;Parapuã;SP;35
3536109;Pardinho;SP;35
3536208;Pariquera-Açu;SP;35
3536257;Parisi;SP;35
3536307;Patrocínio Paulista;SP;35
3536406;Paulicéia;SP;35
3536505;Paulínia;SP;35
3536570;Paulistânia;SP;35
3536604;Paulo de Faria;SP;35
3536703;Pederneiras;SP;35
3536802;Pedra Bela;SP;35
3536901;Pedranópolis;SP;35
3537008;Pedregulho;SP;35
3537107;Pedreira;SP;35
3537156;Pedrinhas Paulista;SP;35
3537206;Pedro de Toledo;SP;35
3537305;Penápolis;SP;35
3537404;Pereira Barreto;SP;35
3537503;Pereiras;SP;35
3537602;Peruíbe;SP;35
3537701;Piacatu;SP;35
3537800;Piedade;SP;35
3537909;Pilar do Sul;SP;35
3538006;Pindamonhangaba;SP;35
3538105;Pindorama;SP;35
3538204;Pinhalzinho;SP;35
3538303;Piquerobi;SP;35
3538501;Piquete;SP;35
3538600;Piracaia;SP;35
3538709;Piracicaba;SP;35
3538808;Piraju;SP;35
3538907;Pirajuí;SP;35
3539004;Pirangi;SP;35
3539103;Pirapora do Bom Jesus;SP;35
3539202;Pirapozinho;SP;35
3539301;Pirassununga;SP;35
3539400;Piratininga;SP;35
3539509;Pitangueiras;SP;35
3539608;Planalto;SP;35
3539707;Platina;SP;35
3539806;Poá;SP;35
3539905;Poloni;SP;35
3540002;Pompéia;SP;35
3540101;Pongaí;SP;35
3540200;Pontal;SP;35
3540259;Pontalinda;SP;35
3540309;Pontes Gestal;SP;35
3540408;Populina;SP;35
3540507;Porangaba;SP;35
3540606;Porto Feliz;SP;35
3540705;Porto Ferreira;SP;35
3540754;Potim;SP;35
3540804;Potirendaba;SP;35
3540853;Pracinha;SP;35
3540903;Pradópolis;SP;35
3541000;Praia Grande;SP;35
3541059;Pratânia;SP;35
3541109;Presidente Alves;SP;35
3541208;Presidente Bernardes;SP;35
3541307;Presidente Epitácio;SP;35
3541406;Presidente Prudente;SP;35
3541505;Presidente Venceslau;SP;35
3541604;Promissão;SP;35
3541653;Quadra;SP;35
3541703;Quatá;SP;35
3541802;Queiroz;SP;35
3541901;Queluz;SP;35
3542008;Quintana;SP;35
3542107;Rafard;SP;35
3542206;Rancharia;SP;35
3542305;Redenção da Serra;SP;35
3542404;Regente Feijó;SP;35
3542503;Reginópolis;SP;35
3542602;Registro;SP;35
3542701;Restinga;SP;35
3542800;Ribeira;SP;35
3542909;Ribeirão Bonito;SP;35
3543006;Ribeirão Branco;SP;35
3543105;Ribeirão Corrente;SP;35
3543204;Ribeirão do Sul;SP;35
3543238;Ribeirão dos Índios;SP;35
3543253;Ribeirão Grande;SP;35
3543303;Ribeirão Pires;SP;35
3543402;Ribeirão Preto;SP;35
3543501;Riversul;SP;35
3543600;Rifaina;SP;35
3543709;Rincão;SP;35
3543808;Rinópolis;SP;35
3543907;Rio Claro;SP;35
3544004;Rio das Pedras;SP;35
3544103;Rio Grande da Serra;SP;35
3544202;Riolândia;SP;35
3544251;Rosana;SP;35
3544301;Roseira;SP;35
3544400;Rubiácea;SP;35
3544509;Rubinéia;SP;35
3544608;Sabino;SP;35
3544707;Sagres;SP;35
3544806;Sales;SP;35
3544905;Sales Oliveira;SP;35
3545001;Salesópolis;SP;35
3545100;Salmourão;SP;35
3545159;Saltinho;SP;35
3545209;Salto;SP;35
3545308;Salto de Pirapora;SP;35
3545407;Salto Grande;SP;35
3545506;Sandovalina;SP;35
3545605;Santa Adélia;SP;35
3545704;Santa Albertina;SP;35
3545803;Santa Bárbara d'Oeste;SP;35
3546009;Santa Branca;SP;35
3546108;Santa Clara d'Oeste;SP;35
3546207;Santa Cruz da Conceição;SP;35
3546256;Santa Cruz da Esperança;SP;35
3546306;Santa Cruz das Palmeiras;SP;35
3546405;Santa Cruz do Rio Pardo;SP;35
3546504;Santa Ernestina;SP;35
3546603;Santa Fé do Sul;SP;35
3546702;Santa Gertrudes;SP;35
3546801;Santa Isabel;SP;35
3546900;Santa Lúcia;SP;35
3547007;Santa Maria da Serra;SP;35
3547106;Santa Mercedes;SP;35
3547205;Santana da Ponte Pensa;SP;35
3547304;Santana de Parnaíba;SP;35
3547403;Santa Rita d'Oeste;SP;35
3547502;Santa Rita do Passa Quatro;SP;35
3547601;Santa Rosa de Viterbo;SP;35
3547650;Santa Salete;SP;35
3547700;Santo Anastácio;SP;35
3547809;Santo André;SP;35
3547908;Santo Antônio da Alegria;SP;35
3548005;Santo Antônio de Posse;SP;35
3548054;Santo Antônio do Aracanguá;SP;35
3548104;Santo Antônio do Jardim;SP;35
3548203;Santo Antônio do Pinhal;SP;35
3548302;Santo Expedito;SP;35
3548401;Santópolis do Aguapeí;SP;35
3548500;Santos;SP;35
3548609;São Bento do Sapucaí;SP;35
3548708;São Bernardo do Campo;SP;35
3548807;São Caetano do Sul;SP;35
3548906;São Carlos;SP;35
3549003;São Francisco;SP;35
3549102;São João da Boa Vista;SP;35
3549201;São João das Duas Pontes;SP;35
3549250;São João de Iracema;SP;35
3549300;São João do Pau d'Alho;SP;35
3549409;São Joaquim da Barra;SP;35
3549508;São José da Bela Vista;SP;35
3549607;São José do Barreiro;SP;35
3549706;São José do Rio Pardo;SP;35
3549805;São José do Rio Preto;SP;35
3549904;São José dos Campos;SP;35
3549953;São Lourenço da Serra;SP;35
3550001;São Luís do Paraitinga;SP;35
3550100;São Manuel;SP;35
3550209;São Miguel Arcanjo;SP;35
3550308;São Paulo;SP;35
3550407;São Pedro;SP;35
3550506;São Pedro do Turvo;SP;35
3550605;São Roque;SP;35
3550704;São Sebastião;SP;35
3550803;São Sebastião da Grama;SP;35
3550902;São Simão;SP;35
3551009;São Vicente;SP;35
3551108;Sarapuí;SP;35
3551207;Sarutaiá;SP;35
3551306;Sebastianópolis do Sul;SP;35
3551405;Serra Azul;SP;35
3551504;Serrana;SP;35
3551603;Serra Negra;SP;35
3551702;Sertãozinho;SP;35
3551801;Sete Barras;SP;35
3551900;Severínia;SP;35
3552007;Silveiras;SP;35
3552106;Socorro;SP;35
3552205;Sorocaba;SP;35
3552304;Sud Mennucci;SP;35
3552403;Sumaré;SP;35
3552502;Suzano;SP;35
3552551;Suzanápolis;SP;35
3552601;Tabapuã;SP;35
3552700;Tabatinga;SP;35
3552809;Taboão da Serra;SP;35
3552908;Taciba;SP;35
3553005;Taguaí;SP;35
3553104;Taiaçu;SP;35
3553203;Taiúva;SP;35
3553302;Tambaú;SP;35
3553401;Tanabi;SP;35
3553500;Tapiraí;SP;35
3553609;Tapiratiba;SP;35
3553658;Taquaral;SP;35
3553708;Taquaritinga;SP;35
3553807;Taquarituba;SP;35
3553856;Taquarivaí;SP;35
3553906;Tarabai;SP;35
3553955;Tarumã;SP;35
3554003;Tatuí;SP;35
3554102;Taubaté;SP;35
3554201;Tejupá;SP;35
3554300;Teodoro Sampaio;SP;35
3554409;Terra Roxa;SP;35
3554508;Tietê;SP;35
3554607;Timburi;SP;35
3554656;Torre de Pedra;SP;35
3554706;Torrinha;SP;35
3554755;Trabiju;SP;35
3554805;Tremembé;SP;35
3554904;Três Fronteiras;SP;35
3554953;Tuiuti;SP;35
3555000;Tupã;SP;35
3555109;Tupi Paulista;SP;35
3555208;Turiúba;SP;35
3555307;Turmalina;SP;35
3555356;Ubarana;SP;35
3555406;Ubatuba;SP;35
3555505;Ubirajara;SP;35
3555604;Uchoa;SP;35
3555703;União Paulista;SP;35
3555802;Urânia;SP;35
3555901;Uru;SP;35
3556008;Urupês;SP;35
3556107;Valentim Gentil;SP;35
3556206;Valinhos;SP;35
3556305;Valparaíso;SP;35
3556354;Vargem;SP;35
3556404;Vargem Grande do Sul;SP;35
3556453;Vargem Grande Paulista;SP;35
3556503;Várzea Paulista;SP;35
3556602;Vera Cruz;SP;35
3556701;Vinhedo;SP;35
3556800;Viradouro;SP;35
3556909;Vista Alegre do Alto;SP;35
3556958;Vitória Brasil;SP;35
3557006;Votorantim;SP;35
3557105;Votuporanga;SP;35
3557154;Zacarias;SP;35
3557204;Chavantes;SP;35
3557303;Estiva Gerbi;SP;35
4100103;Abatiá;PR;41
4100202;Adrianópolis;PR;41
4100301;Agudos do Sul;PR;41
4100400;Almirante Tamandaré;PR;41
4100459;Altamira do Paraná;PR;41
4100509;Altônia;PR;41
4100608;Alto Paraná;PR;41
4100707;Alto Piquiri;PR;41
4100806;Alvorada do Sul;PR;41
4100905;Amaporã;PR;41
4101002;Ampére;PR;41
4101051;Anahy;PR;41
4101101;Andirá;PR;41
4101150;Ângulo;PR;41
4101200;Antonina;PR;41
4101309;Antônio Olinto;PR;41
4101408;Apucarana;PR;41
4101507;Arapongas;PR;41
4101606;Arapoti;PR;41
4101655;Arapuã;PR;41
4101705;Araruna;PR;41
4101804;Araucária;PR;41
4101853;Ariranha do Ivaí;PR;41
4101903;Assaí;PR;41
4102000;Assis Chateaubriand;PR;41
4102109;Astorga;PR;41
4102208;Atalaia;PR;41
4102307;Balsa Nova;PR;41
4102406;Bandeirantes;PR;41
4102505;Barbosa Ferraz;PR;41
4102604;Barracão;PR;41
4102703;Barra do Jacaré;PR;41
4102752;Bela Vista da Caroba;PR;41
4102802;Bela Vista do Paraíso;PR;41
4102901;Bituruna;PR;41
4103008;Boa Esperança;PR;41
4103024;Boa Esperança do Iguaçu;PR;41
4103040;Boa Ventura de São Roque;PR;41
4103057;Boa Vista da Aparecida;PR;41
4103107;Bocaiúva do Sul;PR;41
4103156;Bom Jesus do Sul;PR;41
4103206;Bom Sucesso;PR;41
4103222;Bom Sucesso do Sul;PR;41
4103305;Borrazópolis;PR;41
4103354;Braganey;PR;41
4103370;Brasilândia do Sul;PR;41
4103404;Cafeara;PR;41
4103453;Cafelândia;PR;41
4103479;Cafezal do Sul;PR;41
4103503;Califórnia;PR;41
4103602;Cambará;PR;41
4103701;Cambé;PR;41
4103800;Cambira;PR;41
4103909;Campina da Lagoa;PR;41
4103958;Campina do Simão;PR;41
4104006;Campina Grande do Sul;PR;41
4104055;Campo Bonito;PR;41
4104105;Campo do Tenente;PR;41
4104204;Campo Largo;PR;41
4104253;Campo Magro;PR;41
4104303;Campo Mourão;PR;41
4104402;Cândido de Abreu;PR;41
4104428;Candói;PR;41
4104451;Cantagalo;PR;41
4104501;Capanema;PR;41
4104600;Capitão Leônidas Marques;PR;41
4104659;Carambeí;PR;41
4104709;Carlópolis;PR;41
4104808;Cascavel;PR;41
4104907;Castro;PR;41
4105003;Catanduvas;PR;41
4105102;Centenário do Sul;PR;41
4105201;Cerro Azul;PR;41
4105300;Céu Azul;PR;41
4105409;Chopinzinho;PR;41
4105508;Cianorte;PR;41
4105607;Cidade Gaúcha;PR;41
4105706;Clevelândia;PR;41
4105805;Colombo;PR;41
4105904;Colorado;PR;41
4106001;Congonhinhas;PR;41
4106100;Conselheiro Mairinck;PR;41
4106209;Contenda;PR;41
4106308;Corbélia;PR;41
4106407;Cornélio Procópio;PR;41
4106456;Coronel Domingos Soares;PR;41
4106506;Coronel Vivida;PR;41
4106555;Corumbataí do Sul;PR;41
4106571;Cruzeiro do Iguaçu;PR;41
4106605;Cruzeiro do Oeste;PR;41
4106704;Cruzeiro do Sul;PR;41
4106803;Cruz Machado;PR;41
4106852;Cruzmaltina;PR;41
4106902;Curitiba;PR;41
4107009;Curiúva;PR;41
4107108;Diamante do Norte;PR;41
4107124;Diamante do Sul;PR;41
4107157;Diamante D'Oeste;PR;41
4107207;Dois Vizinhos;PR;41
4107256;Douradina;PR;41
4107306;Doutor Camargo;PR;41
4107405;Enéas Marques;PR;41
4107504;Engenheiro Beltrão;PR;41
4107520;Esperança Nova;PR;41
4107538;Entre Rios do Oeste;PR;41
4107546;Espigão Alto do Iguaçu;PR;41
4107553;Farol;PR;41
4107603;Faxinal;PR;41
4107652;Fazenda Rio Grande;PR;41
4107702;Fênix;PR;41
4107736;Fernandes Pinheiro;PR;41
4107751;Figueira;PR;41
4107801;Floraí;PR;41
4107850;Flor da Serra do Sul;PR;41
4107900;Floresta;PR;41
4108007;Florestópolis;PR;41
4108106;Flórida;PR;41
4108205;Formosa do Oeste;PR;41
4108304;Foz do Iguaçu;PR;41
4108320;Francisco Alves;PR;41
4108403;Francisco Beltrão;PR;41
4108452;Foz do Jordão;PR;41
4108502;General Carneiro;PR;41
4108551;Godoy Moreira;PR;41
4108601;Goioerê;PR;41
4108650;Goioxim;PR;41
4108700;Grandes Rios;PR;41
4108809;Guaíra;PR;41
4108908;Guairaçá;PR;41
4108957;Guamiranga;PR;41
4109005;Guapirama;PR;41
4109104;Guaporema;PR;41
4109203;Guaraci;PR;41
4109302;Guaraniaçu;PR;41
4109401;Guarapuava;PR;41
4109500;Guaraqueçaba;PR;41
4109609;Guaratuba;PR;41
4109658;Honório Serpa;PR;41
4109708;Ibaiti;PR;41
4109757;Ibema;PR;41
4109807;Ibiporã;PR;41
4109906;Icaraíma;PR;41
4110003;Iguaraçu;PR;41
4110052;Iguatu;PR;41
4110078;Imbaú;PR;41
4110102;Imbituva;PR;41
4110201;Inácio Martins;PR;41
4110300;Inajá;PR;41
4110409;Indianópolis;PR;41
4110508;Ipiranga;PR;41
4110607;Iporã;PR;41
4110656;Iracema do Oeste;PR;41
4110706;Irati;PR;41
4110805;Iretama;PR;41
4110904;Itaguajé;PR;41
4110953;Itaipulândia;PR;41
4111001;Itambaracá;PR;41
4111100;Itambé;PR;41
4111209;Itapejara d'Oeste;PR;41
4111258;Itaperuçu;PR;41
4111308;Itaúna do Sul;PR;41
4111407;Ivaí;PR;41
4111506;Ivaiporã;PR;41
4111555;Ivaté;PR;41
4111605;Ivatuba;PR;41
4111704;Jaboti;PR;41
4111803;Jacarezinho;PR;41
4111902;Jaguapitã;PR;41
4112009;Jaguariaíva;PR;41
4112108;Jandaia do Sul;PR;41
4112207;Janiópolis;PR;41
4112306;Japira;PR;41
4112405;Japurá;PR;41
4112504;Jardim Alegre;PR;41
4112603;Jardim Olinda;PR;41
4112702;Jataizinho;PR;41
4112751;Jesuítas;PR;41
4112801;Joaquim Távora;PR;41
4112900;Jundiaí do Sul;PR;41
4112959;Juranda;PR;41
4113007;Jussara;PR;41
4113106;Kaloré;PR;41
4113205;Lapa;PR;41
4113254;Laranjal;PR;41
4113304;Laranjeiras do Sul;PR;41
4113403;Leópolis;PR;41
4113429;Lidianópolis;PR;41
4113452;Lindoeste;PR;41
4113502;Loanda;PR;41
4113601;Lobato;PR;41
4113700;Londrina;PR;41
4113734;Luiziana;PR;41
4113759;Lunardelli;PR;41
4113809;Lupionópolis;PR;41
4113908;Mallet;PR;41
4114005;Mamborê;PR;41
4114104;Mandaguaçu;PR;41
4114203;Mandaguari;PR;41
4114302;Mandirituba;PR;41
4114351;Manfrinópolis;PR;41
4114401;Mangueirinha;PR;41
4114500;Manoel Ribas;PR;41
4114609;Marechal Cândido Rondon;PR;41
4114708;Maria Helena;PR;41
4114807;Marialva;PR;41
4114906;Marilândia do Sul;PR;41
4115002;Marilena;PR;41
4115101;Mariluz;PR;41
4115200;Maringá;PR;41
4115309;Mariópolis;PR;41
4115358;Maripá;PR;41
4115408;Marmeleiro;PR;41
4115457;Marquinho;PR;41
4115507;Marumbi;PR;41
4115606;Matelândia;PR;41
4115705;Matinhos;PR;41
4115739;Mato Rico;PR;41
4115754;Mauá da Serra;PR;41
4115804;Medianeira;PR;41
4115853;Mercedes;PR;41
4115903;Mirador;PR;41
4116000;Miraselva;PR;41
4116059;Missal;PR;41
4116109;Moreira Sales;PR;41
4116208;Morretes;PR;41
4116307;Munhoz de Melo;PR;41
4116406;Nossa Senhora das Graças;PR;41
4116505;Nova Aliança do Ivaí;PR;41
4116604;Nova América da Colina;PR;41
4116703;Nova Aurora;PR;41
4116802;Nova Cantu;PR;41
4116901;Nova Esperança;PR;41
4116950;Nova Esperança do Sudoeste;PR;41
4117008;Nova Fátima;PR;41
4117057;Nova Laranjeiras;PR;41
4117107;Nova Londrina;PR;41
4117206;Nova Olímpia;PR;41
4117214;Nova Santa Bárbara;PR;41
4117222;Nova Santa Rosa;PR;41
4117255;Nova Prata do Iguaçu;PR;41
4117271;Nova Tebas;PR;41
4117297;Novo Itacolomi;PR;41
4117305;Ortigueira;PR;41
4117404;Ourizona;PR;41
4117453;Ouro Verde do Oeste;PR;41
4117503;Paiçandu;PR;41
4117602;Palmas;PR;41
4117701;Palmeira;PR;41
4117800;Palmital;PR;41
4117909;Palotina;PR;41
4118006;Paraíso do Norte;PR;41
4118105;Paranacity;PR;41
4118204;Paranaguá;PR;41
4118303;Paranapoema;PR;41
4118402;Paranavaí;PR;41
4118451;Pato Bragado;PR;41
4118501;Pato Branco;PR;41
4118600;Paula Freitas;PR;41
4118709;Paulo Frontin;PR;41
4118808;Peabiru;PR;41
4118857;Perobal;PR;41
4118907;Pérola;PR;41
4119004;Pérola d'Oeste;PR;41
4119103;Piên;PR;41
4119152;Pinhais;PR;41
4119202;Pinhalão;PR;41
4119251;Pinhal de São Bento;PR;41
4119301;Pinhão;PR;41
4119400;Piraí do Sul;PR;41
4119509;Piraquara;PR;41
4119608;Pitanga;PR;41
4119657;Pitangueiras;PR;41
4119707;Planaltina do Paraná;PR;41
4119806;Planalto;PR;41
4119905;Ponta Grossa;PR;41
4119954;Pontal do Paraná;PR;41
4120002;Porecatu;PR;41
4120101;Porto Amazonas;PR;41
4120150;Porto Barreiro;PR;41
4120200;Porto Rico;PR;41
4120309;Porto Vitória;PR;41
4120333;Prado Ferreira;PR;41
4120358;Pranchita;PR;41
4120408;Presidente Castelo Branco;PR;41
4120507;Primeiro de Maio;PR;41
4120606;Prudentópolis;PR;41
4120655;Quarto Centenário;PR;41
4120705;Quatiguá;PR;41
4120804;Quatro Barras;PR;41
4120853;Quatro Pontes;PR;41
4120903;Quedas do Iguaçu;PR;41
4121000;Querência do Norte;PR;41
4121109;Quinta do Sol;PR;41
4121208;Quitandinha;PR;41
4121257;Ramilândia;PR;41
4121307;Rancho Alegre;PR;41
4121356;Rancho Alegre D'Oeste;PR;41
4121406;Realeza;PR;41
4121505;Rebouças;PR;41
4121604;Renascença;PR;41
4121703;Reserva;PR;41
4121752;Reserva do Iguaçu;PR;41
4121802;Ribeirão Claro;PR;41
4121901;Ribeirão do Pinhal;PR;41
4122008;Rio Azul;PR;41
4122107;Rio Bom;PR;41
4122156;Rio Bonito do Iguaçu;PR;41
4122172;Rio Branco do Ivaí;PR;41
4122206;Rio Branco do Sul;PR;41
4122305;Rio Negro;PR;41
4122404;Rolândia;PR;41
4122503;Roncador;PR;41
4122602;Rondon;PR;41
4122651;Rosário do Ivaí;PR;41
4122701;Sabáudia;PR;41
4122800;Salgado Filho;PR;41
4122909;Salto do Itararé;PR;41
4123006;Salto do Lontra;PR;41
4123105;Santa Amélia;PR;41
4123204;Santa Cecília do Pavão;PR;41
4123303;Santa Cruz de Monte Castelo;PR;41
4123402;Santa Fé;PR;41
4123501;Santa Helena;PR;41
4123600;Santa Inês;PR;41
4123709;Santa Isabel do Ivaí;PR;41
4123808;Santa Izabel do Oeste;PR;41
4123824;Santa Lúcia;PR;41
4123857;Santa Maria do Oeste;PR;41
4123907;Santa Mariana;PR;41
4123956;Santa Mônica;PR;41
4124004;Santana do Itararé;PR;41
4124020;Santa Tereza do Oeste;PR;41
4124053;Santa Terezinha de Itaipu;PR;41
4124103;Santo Antônio da Platina;PR;41
4124202;Santo Antônio do Caiuá;PR;41
4124301;Santo Antônio do Paraíso;PR;41
4124400;Santo Antônio do Sudoeste;PR;41
4124509;Santo Inácio;PR;41
4124608;São Carlos do Ivaí;PR;41
4124707;São Jerônimo da Serra;PR;41
4124806;São João;PR;41
4124905;São João do Caiuá;PR;41
4125001;São João do Ivaí;PR;41
4125100;São João do Triunfo;PR;41
4125209;São Jorge d'Oeste;PR;41
4125308;São Jorge do Ivaí;PR;41
4125357;São Jorge do Patrocínio;PR;41
4125407;São José da Boa Vista;PR;41
4125456;São José das Palmeiras;PR;41
4125506;São José dos Pinhais;PR;41
4125555;São Manoel do Paraná;PR;41
4125605;São Mateus do Sul;PR;41
4125704;São Miguel do Iguaçu;PR;41
4125753;São Pedro do Iguaçu;PR;41
4125803;São Pedro do Ivaí;PR;41
4125902;São Pedro do Paraná;PR;41
4126009;São Sebastião da Amoreira;PR;41
4126108;São Tomé;PR;41
4126207;Sapopema;PR;41
4126256;Sarandi;PR;41
4126272;Saudade do Iguaçu;PR;41
4126306;Sengés;PR;41
4126355;Serranópolis do Iguaçu;PR;41
4126405;Sertaneja;PR;41
4126504;Sertanópolis;PR;41
4126603;Siqueira Campos;PR;41
4126652;Sulina;PR;41
4126678;Tamarana;PR;41
4126702;Tamboara;PR;41
4126801;Tapejara;PR;41
4126900;Tapira;PR;41
4127007;Teixeira Soares;PR;41
4127106;Telêmaco Borba;PR;41
4127205;Terra Boa;PR;41
4127304;Terra Rica;PR;41
4127403;Terra Roxa;PR;41
4127502;Tibagi;PR;41
4127601;Tijucas do Sul;PR;41
4127700;Toledo;PR;41
4127809;Tomazina;PR;41
4127858;Três Barras do Paraná;PR;41
4127882;Tunas do Paraná;PR;41
4127908;Tuneiras do Oeste;PR;41
4127957;Tupãssi;PR;41
4127965;Turvo;PR;41
4128005;Ubiratã;PR;41
4128104;Umuarama;PR;41
4128203;União da Vitória;PR;41
4128302;Uniflor;PR;41
4128401;Uraí;PR;41
4128500;Wenceslau Braz;PR;41
4128534;Ventania;PR;41
4128559;Vera Cruz do Oeste;PR;41
4128609;Verê;PR;41
4128625;Alto Paraíso;PR;41
4128633;Doutor Ulysses;PR;41
4128658;Virmond;PR;41
4128708;Vitorino;PR;41
4128807;Xambrê;PR;41
4200051;Abdon Batista;SC;42
4200101;Abelardo Luz;SC;42
4200200;Agrolândia;SC;42
4200309;Agronômica;SC;42
4200408;Água Doce;SC;42
4200507;Águas de Chapecó;SC;42
4200556;Águas Frias;SC;42
4200606;Águas Mornas;SC;42
4200705;Alfredo Wagner;SC;42
4200754;Alto Bela Vista;SC;42
4200804;Anchieta;SC;42
4200903;Angelina;SC;42
4201000;Anita Garibaldi;SC;42
4201109;Anitápolis;SC;42
4201208;Antônio Carlos;SC;42
4201257;Apiúna;SC;42
4201273;Arabutã;SC;42
4201307;Araquari;SC;42
4201406;Araranguá;SC;42
4201505;Armazém;SC;42
4201604;Arroio Trinta;SC;42
4201653;Arvoredo;SC;42
4201703;Ascurra;SC;42
4201802;Atalanta;SC;42
4201901;Aurora;SC;42
4201950;Balneário Arroio do Silva;SC;42
4202008;Balneário Camboriú;SC;42
4202057;Balneário Barra do Sul;SC;42
4202073;Balneário Gaivota;SC;42
4202081;Bandeirante;SC;42
4202099;Barra Bonita;SC;42
4202107;Barra Velha;SC;42
4202131;Bela Vista do Toldo;SC;42
4202156;Belmonte;SC;42
4202206;Benedito Novo;SC;42
4202305;Biguaçu;SC;42
4202404;Blumenau;SC;42
4202438;Bocaina do Sul;SC;42
4202453;Bombinhas;SC;42
4202503;Bom Jardim da Serra;SC;42
4202537;Bom Jesus;SC;42
4202578;Bom Jesus do Oeste;SC;42
4202602;Bom Retiro;SC;42
4202701;Botuverá;SC;42
4202800;Braço do Norte;SC;42
4202859;Braço do Trombudo;SC;42
4202875;Brunópolis;SC;42
4202909;Brusque;SC;42
4203006;Caçador;SC;42
4203105;Caibi;SC;42
4203154;Calmon;SC;42
4203204;Camboriú;SC;42
4203253;Capão Alto;SC;42
4203303;Campo Alegre;SC;42
4203402;Campo Belo do Sul;SC;42
4203501;Campo Erê;SC;42
4203600;Campos Novos;SC;42
4203709;Canelinha;SC;42
4203808;Canoinhas;SC;42
4203907;Capinzal;SC;42
4203956;Capivari de Baixo;SC;42
4204004;Catanduvas;SC;42
4204103;Caxambu do Sul;SC;42
4204152;Celso Ramos;SC;42
4204178;Cerro Negro;SC;42
4204194;Chapadão do Lageado;SC;42
4204202;Chapecó;SC;42
4204251;Cocal do Sul;SC;42
4204301;Concórdia;SC;42
4204350;Cordilheira Alta;SC;42
4204400;Coronel Freitas;SC;42
4204459;Coronel Martins;SC;42
4204509;Corupá;SC;42
4204558;Correia Pinto;SC;42
4204608;Criciúma;SC;42
4204707;Cunha Porã;SC;42
4204756;Cunhataí;SC;42
4204806;Curitibanos;SC;42
4204905;Descanso;SC;42
4205001;Dionísio Cerqueira;SC;42
4205100;Dona Emma;SC;42
4205159;Doutor Pedrinho;SC;42
4205175;Entre Rios;SC;42
4205191;Ermo;SC;42
4205209;Erval Velho;SC;42
4205308;Faxinal dos Guedes;SC;42
4205357;Flor do Sertão;SC;42
4205407;Florianópolis;SC;42
4205431;Formosa do Sul;SC;42
4205456;Forquilhinha;SC;42
4205506;Fraiburgo;SC;42
4205555;Frei Rogério;SC;42
4205605;Galvão;SC;42
4205704;Garopaba;SC;42
4205803;Garuva;SC;42
4205902;Gaspar;SC;42
4206009;Governador Celso Ramos;SC;42
4206108;Grão Pará;SC;42
4206207;Gravatal;SC;42
4206306;Guabiruba;SC;42
4206405;Guaraciaba;SC;42
4206504;Guaramirim;SC;42
4206603;Guarujá do Sul;SC;42
4206652;Guatambú;SC;42
4206702;Herval d'Oeste;SC;42
4206751;Ibiam;SC;42
4206801;Ibicaré;SC;42
4206900;Ibirama;SC;42
4207007;Içara;SC;42
4207106;Ilhota;SC;42
4207205;Imaruí;SC;42
4207304;Imbituba;SC;42
4207403;Imbuia;SC;42
4207502;Indaial;SC;42
4207577;Iomerê;SC;42
4207601;Ipira;SC;42
4207650;Iporã do Oeste;SC;42
4207684;Ipuaçu;SC;42
4207700;Ipumirim;SC;42
4207759;Iraceminha;SC;42
4207809;Irani;SC;42
4207858;Irati;SC;42
4207908;Irineópolis;SC;42
4208005;Itá;SC;42
4208104;Itaiópolis;SC;42
4208203;Itajaí;SC;42
4208302;Itapema;SC;42
4208401;Itapiranga;SC;42
4208450;Itapoá;SC;42
4208500;Ituporanga;SC;42
4208609;Jaborá;SC;42
4208708;Jacinto Machado;SC;42
4208807;Jaguaruna;SC;42
4208906;Jaraguá do Sul;SC;42
4208955;Jardinópolis;SC;42
4209003;Joaçaba;SC;42
4209102;Joinville;SC;42
4209151;José Boiteux;SC;42
4209177;Jupiá;SC;42
4209201;Lacerdópolis;SC;42
4209300;Lages;SC;42
4209409;Laguna;SC;42
4209458;Lajeado Grande;SC;42
4209508;Laurentino;SC;42
4209607;Lauro Muller;SC;42
4209706;Lebon Régis;SC;42
4209805;Leoberto Leal;SC;42
4209854;Lindóia do Sul;SC;42
4209904;Lontras;SC;42
4210001;Luiz Alves;SC;42
4210035;Luzerna;SC;42
4210050;Macieira;SC;42
4210100;Mafra;SC;42
4210209;Major Gercino;SC;42
4210308;Major Vieira;SC;42
4210407;Maracajá;SC;42
4210506;Maravilha;SC;42
4210555;Marema;SC;42
4210605;Massaranduba;SC;42
4210704;Matos Costa;SC;42
4210803;Meleiro;SC;42
4210852;Mirim Doce;SC;42
4210902;Modelo;SC;42
4211009;Mondaí;SC;42
4211058;Monte Carlo;SC;42
4211108;Monte Castelo;SC;42
4211207;Morro da Fumaça;SC;42
4211256;Morro Grande;SC;42
4211306;Navegantes;SC;42
4211405;Nova Erechim;SC;42
4211454;Nova Itaberaba;SC;42
4211504;Nova Trento;SC;42
4211603;Nova Veneza;SC;42
4211652;Novo Horizonte;SC;42
4211702;Orleans;SC;42
4211751;Otacílio Costa;SC;42
4211801;Ouro;SC;42
4211850;Ouro Verde;SC;42
4211876;Paial;SC;42
4211892;Painel;SC;42
4211900;Palhoça;SC;42
4212007;Palma Sola;SC;42
4212056;Palmeira;SC;42
4212106;Palmitos;SC;42
4212205;Papanduva;SC;42
4212239;Paraíso;SC;42
4212254;Passo de Torres;SC;42
4212270;Passos Maia;SC;42
4212304;Paulo Lopes;SC;42
4212403;Pedras Grandes;SC;42
4212502;Penha;SC;42
4212601;Peritiba;SC;42
4212650;Pescaria Brava;SC;42
4212700;Petrolândia;SC;42
4212809;Balneário Piçarras;SC;42
4212908;Pinhalzinho;SC;42
4213005;Pinheiro Preto;SC;42
4213104;Piratuba;SC;42
4213153;Planalto Alegre;SC;42
4213203;Pomerode;SC;42
4213302;Ponte Alta;SC;42
4213351;Ponte Alta do Norte;SC;42
4213401;Ponte Serrada;SC;42
4213500;Porto Belo;SC;42
4213609;Porto União;SC;42
4213708;Pouso Redondo;SC;42
4213807;Praia Grande;SC;42
4213906;Presidente Castello Branco;SC;42
4214003;Presidente Getúlio;SC;42
4214102;Presidente Nereu;SC;42
4214151;Princesa;SC;42
4214201;Quilombo;SC;42
4214300;Rancho Queimado;SC;42
4214409;Rio das Antas;SC;42
4214508;Rio do Campo;SC;42
4214607;Rio do Oeste;SC;42
4214706;Rio dos Cedros;SC;42
4214805;Rio do Sul;SC;42
4214904;Rio Fortuna;SC;42
4215000;Rio Negrinho;SC;42
4215059;Rio Rufino;SC;42
4215075;Riqueza;SC;42
4215109;Rodeio;SC;42
4215208;Romelândia;SC;42
4215307;Salete;SC;42
4215356;Saltinho;SC;42
4215406;Salto Veloso;SC;42
4215455;Sangão;SC;42
4215505;Santa Cecília;SC;42
4215554;Santa Helena;SC;42
4215604;Santa Rosa de Lima;SC;42
4215653;Santa Rosa do Sul;SC;42
4215679;Santa Terezinha;SC;42
4215687;Santa Terezinha do Progresso;SC;42
4215695;Santiago do Sul;SC;42
4215703;Santo Amaro da Imperatriz;SC;42
4215752;São Bernardino;SC;42
4215802;São Bento do Sul;SC;42
4215901;São Bonifácio;SC;42
4216008;São Carlos;SC;42
4216057;São Cristovão do Sul;SC;42
4216107;São Domingos;SC;42
4216206;São Francisco do Sul;SC;42
4216255;São João do Oeste;SC;42
4216305;São João Batista;SC;42
4216354;São João do Itaperiú;SC;42
4216404;São João do Sul;SC;42
4216503;São Joaquim;SC;42
4216602;São José;SC;42
4216701;São José do Cedro;SC;42
4216800;São José do Cerrito;SC;42
4216909;São Lourenço do Oeste;SC;42
4217006;São Ludgero;SC;42
4217105;São Martinho;SC;42
4217154;São Miguel da Boa Vista;SC;42
4217204;São Miguel do Oeste;SC;42
4217253;São Pedro de Alcântara;SC;42
4217303;Saudades;SC;42
4217402;Schroeder;SC;42
4217501;Seara;SC;42
4217550;Serra Alta;SC;42
4217600;Siderópolis;SC;42
4217709;Sombrio;SC;42
4217758;Sul Brasil;SC;42
4217808;Taió;SC;42
4217907;Tangará;SC;42
4217956;Tigrinhos;SC;42
4218004;Tijucas;SC;42
4218103;Timbé do Sul;SC;42
4218202;Timbó;SC;42
4218251;Timbó Grande;SC;42
4218301;Três Barras;SC;42
4218350;Treviso;SC;42
4218400;Treze de Maio;SC;42
4218509;Treze Tílias;SC;42
4218608;Trombudo Central;SC;42
4218707;Tubarão;SC;42
4218756;Tunápolis;SC;42
4218806;Turvo;SC;42
4218855;União do Oeste;SC;42
4218905;Urubici;SC;42
4218954;Urupema;SC;42
4219002;Urussanga;SC;42
4219101;Vargeão;SC;42
4219150;Vargem;SC;42
4219176;Vargem Bonita;SC;42
4219200;Vidal Ramos;SC;42
4219309;Videira;SC;42
4219358;Vitor Meireles;SC;42
4219408;Witmarsum;SC;42
4219507;Xanxerê;SC;42
4219606;Xavantina;SC;42
4219705;Xaxim;SC;42
4219853;Zortéa;SC;42
4220000;Balneário Rincão;SC;42
4300034;Aceguá;RS;43
4300059;Água Santa;RS;43
4300109;Agudo;RS;43
4300208;Ajuricaba;RS;43
4300307;Alecrim;RS;43
4300406;Alegrete;RS;43
4300455;Alegria;RS;43
4300471;Almirante Tamandaré do Sul;RS;43
4300505;Alpestre;RS;43
4300554;Alto Alegre;RS;43
4300570;Alto Feliz;RS;43
4300604;Alvorada;RS;43
4300638;Amaral Ferrador;RS;43
4300646;Ametista do Sul;RS;43
4300661;André da Rocha;RS;43
4300703;Anta Gorda;RS;43
4300802;Antônio Prado;RS;43
4300851;Arambaré;RS;43
4300877;Araricá;RS;43
4300901;Aratiba;RS;43
4301008;Arroio do Meio;RS;43
4301057;Arroio do Sal;RS;43
4301073;Arroio do Padre;RS;43
4301107;Arroio dos Ratos;RS;43
4301206;Arroio do Tigre;RS;43
4301305;Arroio Grande;RS;43
4301404;Arvorezinha;RS;43
4301503;Augusto Pestana;RS;43
4301552;Áurea;RS;43
4301602;Bagé;RS;43
4301636;Balneário Pinhal;RS;43
4301651;Barão;RS;43
4301701;Barão de Cotegipe;RS;43
4301750;Barão do Triunfo;RS;43
4301800;Barracão;RS;43
4301859;Barra do Guarita;RS;43
4301875;Barra do Quaraí;RS;43
4301909;Barra do Ribeiro;RS;43
4301925;Barra do Rio Azul;RS;43
4301958;Barra Funda;RS;43
4302006;Barros Cassal;RS;43
4302055;Benjamin Constant do Sul;RS;43
4302105;Bento Gonçalves;RS;43
4302154;Boa Vista das Missões;RS;43
4302204;Boa Vista do Buricá;RS;43
4302220;Boa Vista do Cadeado;RS;43
4302238;Boa Vista do Incra;RS;43
4302253;Boa Vista do Sul;RS;43
4302303;Bom Jesus;RS;43
4302352;Bom Princípio;RS;43
4302378;Bom Progresso;RS;43
4302402;Bom Retiro do Sul;RS;43
4302451;Boqueirão do Leão;RS;43
4302501;Bossoroca;RS;43
4302584;Bozano;RS;43
4302600;Braga;RS;43
4302659;Brochier;RS;43
4302709;Butiá;RS;43
4302808;Caçapava do Sul;RS;43
4302907;Cacequi;RS;43
4303004;Cachoeira do Sul;RS;43
4303103;Cachoeirinha;RS;43
4303202;Cacique Doble;RS;43
4303301;Caibaté;RS;43
4303400;Caiçara;RS;43
4303509;Camaquã;RS;43
4303558;Camargo;RS;43
4303608;Cambará do Sul;RS;43
4303673;Campestre da Serra;RS;43
4303707;Campina das Missões;RS;43
4303806;Campinas do Sul;RS;43
4303905;Campo Bom;RS;43
4304002;Campo Novo;RS;43
4304101;Campos Borges;RS;43
4304200;Candelária;RS;43
4304309;Cândido Godói;RS;43
4304358;Candiota;RS;43
4304408;Canela;RS;43
4304507;Canguçu;RS;43
4304606;Canoas;RS;43
4304614;Canudos do Vale;RS;43
4304622;Capão Bonito do Sul;RS;43
4304630;Capão da Canoa;RS;43
4304655;Capão do Cipó;RS;43
4304663;Capão do Leão;RS;43
4304671;Capivari do Sul;RS;43
4304689;Capela de Santana;RS;43
4304697;Capitão;RS;43
4304705;Carazinho;RS;43
4304713;Caraá;RS;43
4304804;Carlos Barbosa;RS;43
4304853;Carlos Gomes;RS;43
4304903;Casca;RS;43
4304952;Caseiros;RS;43
4305009;Catuípe;RS;43
4305108;Caxias do Sul;RS;43
4305116;Centenário;RS;43
4305124;Cerrito;RS;43
4305132;Cerro Branco;RS;43
4305157;Cerro Grande;RS;43
4305173;Cerro Grande do Sul;RS;43
4305207;Cerro Largo;RS;43
4305306;Chapada;RS;43
4305355;Charqueadas;RS;43
4305371;Charrua;RS;43
4305405;Chiapetta;RS;43
4305439;Chuí;RS;43
4305447;Chuvisca;RS;43
4305454;Cidreira;RS;43
4305504;Ciríaco;RS;43
4305587;Colinas;RS;43
4305603;Colorado;RS;43
4305702;Condor;RS;43
4305801;Constantina;RS;43
4305835;Coqueiro Baixo;RS;43
4305850;Coqueiros do Sul;RS;43
4305871;Coronel Barros;RS;43
4305900;Coronel Bicaco;RS;43
4305934;Coronel Pilar;RS;43
4305959;Cotiporã;RS;43
4305975;Coxilha;RS;43
4306007;Crissiumal;RS;43
4306056;Cristal;RS;43
4306072;Cristal do Sul;RS;43
4306106;Cruz Alta;RS;43
4306130;Cruzaltense;RS;43
4306205;Cruzeiro do Sul;RS;43
4306304;David Canabarro;RS;43
4306320;Derrubadas;RS;43
4306353;Dezesseis de Novembro;RS;43
4306379;Dilermando de Aguiar;RS;43
4306403;Dois Irmãos;RS;43
4306429;Dois Irmãos das Missões;RS;43
4306452;Dois Lajeados;RS;43
4306502;Dom Feliciano;RS;43
4306551;Dom Pedro de Alcântara;RS;43
4306601;Dom Pedrito;RS;43
4306700;Dona Francisca;RS;43
4306734;Doutor Maurício Cardoso;RS;43
4306759;Doutor Ricardo;RS;43
4306767;Eldorado do Sul;RS;43
4306809;Encantado;RS;43
4306908;Encruzilhada do Sul;RS;43
4306924;Engenho Velho;RS;43
4306932;Entre-Ijuís;RS;43
4306957;Entre Rios do Sul;RS;43
4306973;Erebango;RS;43
4307005;Erechim;RS;43
4307054;Ernestina;RS;43
4307104;Herval;RS;43
4307203;Erval Grande;RS;43
4307302;Erval Seco;RS;43
4307401;Esmeralda;RS;43
4307450;Esperança do Sul;RS;43
4307500;Espumoso;RS;43
4307559;Estação;RS;43
4307609;Estância Velha;RS;43
4307708;Esteio;RS;43
4307807;Estrela;RS;43
4307815;Estrela Velha;RS;43
4307831;Eugênio de Castro;RS;43
4307864;Fagundes Varela;RS;43
4307906;Farroupilha;RS;43
4308003;Faxinal do Soturno;RS;43
4308052;Faxinalzinho;RS;43
4308078;Fazenda Vilanova;RS;43
4308102;Feliz;RS;43
4308201;Flores da Cunha;RS;43
4308250;Floriano Peixoto;RS;43
4308300;Fontoura Xavier;RS;43
4308409;Formigueiro;RS;43
4308433;Forquetinha;RS;43
4308458;Fortaleza dos Valos;RS;43
4308508;Frederico Westphalen;RS;43
4308607;Garibaldi;RS;43
4308656;Garruchos;RS;43
4308706;Gaurama;RS;43
4308805;General Câmara;RS;43
4308854;Gentil;RS;43
4308904;Getúlio Vargas;RS;43
4309001;Giruá;RS;43
4309050;Glorinha;RS;43
4309100;Gramado;RS;43
4309126;Gramado dos Loureiros;RS;43
4309159;Gramado Xavier;RS;43
4309209;Gravataí;RS;43
4309258;Guabiju;RS;43
4309308;Guaíba;RS;43
4309407;Guaporé;RS;43
4309506;Guarani das Missões;RS;43
4309555;Harmonia;RS;43
4309571;Herveiras;RS;43
4309605;Horizontina;RS;43
4309654;Hulha Negra;RS;43
4309704;Humaitá;RS;43
4309753;Ibarama;RS;43
4309803;Ibiaçá;RS;43
4309902;Ibiraiaras;RS;43
4309951;Ibirapuitã;RS;43
4310009;Ibirubá;RS;43
4310108;Igrejinha;RS;43
4310207;Ijuí;RS;43
4310306;Ilópolis;RS;43
4310330;Imbé;RS;43
4310363;Imigrante;RS;43
4310405;Independência;RS;43
4310413;Inhacorá;RS;43
4310439;Ipê;RS;43
4310462;Ipiranga do Sul;RS;43
4310504;Iraí;RS;43
4310538;Itaara;RS;43
4310553;Itacurubi;RS;43
4310579;Itapuca;RS;43
4310603;Itaqui;RS;43
4310652;Itati;RS;43
4310702;Itatiba do Sul;RS;43
4310751;Ivorá;RS;43
4310801;Ivoti;RS;43
4310850;Jaboticaba;RS;43
4310876;Jacuizinho;RS;43
4310900;Jacutinga;RS;43
4311007;Jaguarão;RS;43
4311106;Jaguari;RS;43
4311122;Jaquirana;RS;43
4311130;Jari;RS;43
4311155;Jóia;RS;43
4311205;Júlio de Castilhos;RS;43
4311239;Lagoa Bonita do Sul;RS;43
4311254;Lagoão;RS;43
4311270;Lagoa dos Três Cantos;RS;43
4311304;Lagoa Vermelha;RS;43
4311403;Lajeado;RS;43
4311429;Lajeado do Bugre;RS;43
4311502;Lavras do Sul;RS;43
4311601;Liberato Salzano;RS;43
4311627;Lindolfo Collor;RS;43
4311643;Linha Nova;RS;43
4311700;Machadinho;RS;43
4311718;Maçambará;RS;43
4311734;Mampituba;RS;43
4311759;Manoel Viana;RS;43
4311775;Maquiné;RS;43
4311791;Maratá;RS;43
4311809;Marau;RS;43
4311908;Marcelino Ramos;RS;43
4311981;Mariana Pimentel;RS;43
4312005;Mariano Moro;RS;43
4312054;Marques de Souza;RS;43
4312104;Mata;RS;43
4312138;Mato Castelhano;RS;43
4312153;Mato Leitão;RS;43
4312179;Mato Queimado;RS;43
4312203;Maximiliano de Almeida;RS;43
4312252;Minas do Leão;RS;43
4312302;Miraguaí;RS;43
4312351;Montauri;RS;43
4312377;Monte Alegre dos Campos;RS;43
4312385;Monte Belo do Sul;RS;43
4312401;Montenegro;RS;43
4312427;Mormaço;RS;43
4312443;Morrinhos do Sul;RS;43
4312450;Morro Redondo;RS;43
4312476;Morro Reuter;RS;43
4312500;Mostardas;RS;43
4312609;Muçum;RS;43
4312617;Muitos Capões;RS;43
4312625;Muliterno;RS;43
4312658;Não-Me-Toque;RS;43
4312674;Nicolau Vergueiro;RS;43
4312708;Nonoai;RS;43
4312757;Nova Alvorada;RS;43
4312807;Nova Araçá;RS;43
4312906;Nova Bassano;RS;43
4312955;Nova Boa Vista;RS;43
4313003;Nova Bréscia;RS;43
4313011;Nova Candelária;RS;43
4313037;Nova Esperança do Sul;RS;43
4313060;Nova Hartz;RS;43
4313086;Nova Pádua;RS;43
4313102;Nova Palma;RS;43
4313201;Nova Petrópolis;RS;43
4313300;Nova Prata;RS;43
4313334;Nova Ramada;RS;43
4313359;Nova Roma do Sul;RS;43
4313375;Nova Santa Rita;RS;43
4313391;Novo Cabrais;RS;43
4313409;Novo Hamburgo;RS;43
4313425;Novo Machado;RS;43
4313441;Novo Tiradentes;RS;43
4313466;Novo Xingu;RS;43
4313490;Novo Barreiro;RS;43
4313508;Osório;RS;43
4313607;Paim Filho;RS;43
4313656;Palmares do Sul;RS;43
4313706;Palmeira das Missões;RS;43
4313805;Palmitinho;RS;43
4313904;Panambi;RS;43
4313953;Pantano Grande;RS;43
4314001;Paraí;RS;43
4314027;Paraíso do Sul;RS;43
4314035;Pareci Novo;RS;43
4314050;Parobé;RS;43
4314068;Passa Sete;RS;43
4314076;Passo do Sobrado;RS;43
4314100;Passo Fundo;RS;43
4314134;Paulo Bento;RS;43
4314159;Paverama;RS;43
4314175;Pedras Altas;RS;43
4314209;Pedro Osório;RS;43
4314308;Pejuçara;RS;43
4314407;Pelotas;RS;43
4314423;Picada Café;RS;43
4314456;Pinhal;RS;43
4314464;Pinhal da Serra;RS;43
4314472;Pinhal Grande;RS;43
4314498;Pinheirinho do Vale;RS;43
4314506;Pinheiro Machado;RS;43
4314548;Pinto Bandeira;RS;43
4314555;Pirapó;RS;43
4314605;Piratini;RS;43
4314704;Planalto;RS;43
4314753;Poço das Antas;RS;43
4314779;Pontão;RS;43
4314787;Ponte Preta;RS;43
4314803;Portão;RS;43
4314902;Porto Alegre;RS;43
4315008;Porto Lucena;RS;43
4315057;Porto Mauá;RS;43
4315073;Porto Vera Cruz;RS;43
4315107;Porto Xavier;RS;43
4315131;Pouso Novo;RS;43
4315149;Presidente Lucena;RS;43
4315156;Progresso;RS;43
4315172;Protásio Alves;RS;43
4315206;Putinga;RS;43
4315305;Quaraí;RS;43
4315313;Quatro Irmãos;RS;43
4315321;Quevedos;RS;43
4315354;Quinze de Novembro;RS;43
4315404;Redentora;RS;43
4315453;Relvado;RS;43
4315503;Restinga Seca;RS;43
4315552;Rio dos Índios;RS;43
4315602;Rio Grande;RS;43
4315701;Rio Pardo;RS;43
4315750;Riozinho;RS;43
4315800;Roca Sales;RS;43
4315909;Rodeio Bonito;RS;43
4315958;Rolador;RS;43
4316006;Rolante;RS;43
4316105;Ronda Alta;RS;43
4316204;Rondinha;RS;43
4316303;Roque Gonzales;RS;43
4316402;Rosário do Sul;RS;43
4316428;Sagrada Família;RS;43
4316436;Saldanha Marinho;RS;43
4316451;Salto do Jacuí;RS;43
4316477;Salvador das Missões;RS;43
4316501;Salvador do Sul;RS;43
4316600;Sananduva;RS;43
4316709;Santa Bárbara do Sul;RS;43
4316733;Santa Cecília do Sul;RS;43
4316758;Santa Clara do Sul;RS;43
4316808;Santa Cruz do Sul;RS;43
4316907;Santa Maria;RS;43
4316956;Santa Maria do Herval;RS;43
4316972;Santa Margarida do Sul;RS;43
4317004;Santana da Boa Vista;RS;43
4317103;Sant'Ana do Livramento;RS;43
4317202;Santa Rosa;RS;43
4317251;Santa Tereza;RS;43
4317301;Santa Vitória do Palmar;RS;43
4317400;Santiago;RS;43
4317509;Santo Ângelo;RS;43
4317558;Santo Antônio do Palma;RS;43
4317608;Santo Antônio da Patrulha;RS;43
4317707;Santo Antônio das Missões;RS;43
4317756;Santo Antônio do Planalto;RS;43
4317806;Santo Augusto;RS;43
4317905;Santo Cristo;RS;43
4317954;Santo Expedito do Sul;RS;43
4318002;São Borja;RS;43
4318051;São Domingos do Sul;RS;43
4318101;São Francisco de Assis;RS;43
4318200;São Francisco de Paula;RS;43
4318309;São Gabriel;RS;43
4318408;São Jerônimo;RS;43
4318424;São João da Urtiga;RS;43
4318432;São João do Polêsine;RS;43
4318440;São Jorge;RS;43
4318457;São José das Missões;RS;43
4318465;São José do Herval;RS;43
4318481;São José do Hortêncio;RS;43
4318499;São José do Inhacorá;RS;43
4318507;São José do Norte;RS;43
4318606;São José do Ouro;RS;43
4318614;São José do Sul;RS;43
4318622;São José dos Ausentes;RS;43
4318705;São Leopoldo;RS;43
4318804;São Lourenço do Sul;RS;43
4318903;São Luiz Gonzaga;RS;43
4319000;São Marcos;RS;43
4319109;São Martinho;RS;43
4319125;São Martinho da Serra;RS;43
4319158;São Miguel das Missões;RS;43
4319208;São Nicolau;RS;43
4319307;São Paulo das Missões;RS;43
4319356;São Pedro da Serra;RS;43
4319364;São Pedro das Missões;RS;43
4319372;São Pedro do Butiá;RS;43
4319406;São Pedro do Sul;RS;43
4319505;São Sebastião do Caí;RS;43
4319604;São Sepé;RS;43
4319703;São Valentim;RS;43
4319711;São Valentim do Sul;RS;43
4319737;São Valério do Sul;RS;43
4319752;São Vendelino;RS;43
4319802;São Vicente do Sul;RS;43
4319901;Sapiranga;RS;43
4320008;Sapucaia do Sul;RS;43
4320107;Sarandi;RS;43
4320206;Seberi;RS;43
4320230;Sede Nova;RS;43
4320263;Segredo;RS;43
4320305;Selbach;RS;43
4320321;Senador Salgado Filho;RS;43
4320354;Sentinela do Sul;RS;43
4320404;Serafina Corrêa;RS;43
4320453;Sério;RS;43
4320503;Sertão;RS;43
4320552;Sertão Santana;RS;43
4320578;Sete de Setembro;RS;43
4320602;Severiano de Almeida;RS;43
4320651;Silveira Martins;RS;43
4320677;Sinimbu;RS;43
4320701;Sobradinho;RS;43
4320800;Soledade;RS;43
4320859;Tabaí;RS;43
4320909;Tapejara;RS;43
4321006;Tapera;RS;43
4321105;Tapes;RS;43
4321204;Taquara;RS;43
4321303;Taquari;RS;43
4321329;Taquaruçu do Sul;RS;43
4321352;Tavares;RS;43
4321402;Tenente Portela;RS;43
4321436;Terra de Areia;RS;43
4321451;Teutônia;RS;43
4321469;Tio Hugo;RS;43
4321477;Tiradentes do Sul;RS;43
4321493;Toropi;RS;43
4321501;Torres;RS;43
4321600;Tramandaí;RS;43
4321626;Travesseiro;RS;43
4321634;Três Arroios;RS;43
4321667;Três Cachoeiras;RS;43
4321709;Três Coroas;RS;43
4321808;Três de Maio;RS;43
4321832;Três Forquilhas;RS;43
4321857;Três Palmeiras;RS;43
4321907;Três Passos;RS;43
4321956;Trindade do Sul;RS;43
4322004;Triunfo;RS;43
4322103;Tucunduva;RS;43
4322152;Tunas;RS;43
4322186;Tupanci do Sul;RS;43
4322202;Tupanciretã;RS;43
4322251;Tupandi;RS;43
4322301;Tuparendi;RS;43
4322327;Turuçu;RS;43
4322343;Ubiretama;RS;43
4322350;União da Serra;RS;43
4322376;Unistalda;RS;43
4322400;Uruguaiana;RS;43
4322509;Vacaria;RS;43
4322525;Vale Verde;RS;43
4322533;Vale do Sol;RS;43
4322541;Vale Real;RS;43
4322558;Vanini;RS;43
4322608;Venâncio Aires;RS;43
4322707;Vera Cruz;RS;43
4322806;Veranópolis;RS;43
4322855;Vespasiano Correa;RS;43
4322905;Viadutos;RS;43
4323002;Viamão;RS;43
4323101;Vicente Dutra;RS;43
4323200;Victor Graeff;RS;43
4323309;Vila Flores;RS;43
4323358;Vila Lângaro;RS;43
4323408;Vila Maria;RS;43
4323457;Vila Nova do Sul;RS;43
4323507;Vista Alegre;RS;43
4323606;Vista Alegre do Prata;RS;43
4323705;Vista Gaúcha;RS;43
4323754;Vitória das Missões;RS;43
4323770;Westfalia;RS;43
4323804;Xangri-lá;RS;43
5000203;Água Clara;MS;50
5000252;Alcinópolis;MS;50
5000609;Amambai;MS;50
5000708;Anastácio;MS;50
5000807;Anaurilândia;MS;50
5000856;Angélica;MS;50
5000906;Antônio João;MS;50
5001003;Aparecida do Taboado;MS;50
5001102;Aquidauana;MS;50
5001243;Aral Moreira;MS;50
5001508;Bandeirantes;MS;50
5001904;Bataguassu;MS;50
5002001;Batayporã;MS;50
5002100;Bela Vista;MS;50
5002159;Bodoquena;MS;50
5002209;Bonito;MS;50
5002308;Brasilândia;MS;50
5002407;Caarapó;MS;50
5002605;Camapuã;MS;50
5002704;Campo Grande;MS;50
5002803;Caracol;MS;50
5002902;Cassilândia;MS;50
5002951;Chapadão do Sul;MS;50
5003108;Corguinho;MS;50
5003157;Coronel Sapucaia;MS;50
5003207;Corumbá;MS;50
5003256;Costa Rica;MS;50
5003306;Coxim;MS;50
5003454;Deodápolis;MS;50
5003488;Dois Irmãos do Buriti;MS;50
5003504;Douradina;MS;50
5003702;Dourados;MS;50
5003751;Eldorado;MS;50
5003801;Fátima do Sul;MS;50
5003900;Figueirão;MS;50
5004007;Glória de Dourados;MS;50
5004106;Guia Lopes da Laguna;MS;50
5004304;Iguatemi;MS;50
5004403;Inocência;MS;50
5004502;Itaporã;MS;50
5004601;Itaquiraí;MS;50
5004700;Ivinhema;MS;50
5004809;Japorã;MS;50
5004908;Jaraguari;MS;50
5005004;Jardim;MS;50
5005103;Jateí;MS;50
5005152;Juti;MS;50
5005202;Ladário;MS;50
5005251;Laguna Carapã;MS;50
5005400;Maracaju;MS;50
5005608;Miranda;MS;50
5005681;Mundo Novo;MS;50
5005707;Naviraí;MS;50
5005806;Nioaque;MS;50
5006002;Nova Alvorada do Sul;MS;50
5006200;Nova Andradina;MS;50
5006259;Novo Horizonte do Sul;MS;50
5006275;Paraíso das Águas;MS;50
5006309;Paranaíba;MS;50
5006358;Paranhos;MS;50
5006408;Pedro Gomes;MS;50
5006606;Ponta Porã;MS;50
5006903;Porto Murtinho;MS;50
5007109;Ribas do Rio Pardo;MS;50
5007208;Rio Brilhante;MS;50
5007307;Rio Negro;MS;50
5007406;Rio Verde de Mato Grosso;MS;50
5007505;Rochedo;MS;50
5007554;Santa Rita do Pardo;MS;50
5007695;São Gabriel do Oeste;MS;50
5007703;Sete Quedas;MS;50
5007802;Selvíria;MS;50
5007901;Sidrolândia;MS;50
5007935;Sonora;MS;50
5007950;Tacuru;MS;50
5007976;Taquarussu;MS;50
5008008;Terenos;MS;50
5008305;Três Lagoas;MS;50
5008404;Vicentina;MS;50
5100102;Acorizal;MT;51
5100201;Água Boa;MT;51
5100250;Alta Floresta;MT;51
5100300;Alto Araguaia;MT;51
5100359;Alto Boa Vista;MT;51
5100409;Alto Garças;MT;51
5100508;Alto Paraguai;MT;51
5100607;Alto Taquari;MT;51
5100805;Apiacás;MT;51
5101001;Araguaiana;MT;51
5101209;Araguainha;MT;51
5101258;Araputanga;MT;51
5101308;Arenápolis;MT;51
5101407;Aripuanã;MT;51
5101605;Barão de Melgaço;MT;51
5101704;Barra do Bugres;MT;51
5101803;Barra do Garças;MT;51
5101852;Bom Jesus do Araguaia;MT;51
5101902;Brasnorte;MT;51
5102504;Cáceres;MT;51
5102603;Campinápolis;MT;51
5102637;Campo Novo do Parecis;MT;51
5102678;Campo Verde;MT;51
5102686;Campos de Júlio;MT;51
5102694;Canabrava do Norte;MT;51
5102702;Canarana;MT;51
5102793;Carlinda;MT;51
5102850;Castanheira;MT;51
5103007;Chapada dos Guimarães;MT;51
5103056;Cláudia;MT;51
5103106;Cocalinho;MT;51
5103205;Colíder;MT;51
5103254;Colniza;MT;51
5103304;Comodoro;MT;51
5103353;Confresa;MT;51
5103361;Conquista D'Oeste;MT;51
5103379;Cotriguaçu;MT;51
5103403;Cuiabá;MT;51
5103437;Curvelândia;MT;51
5103452;Denise;MT;51
5103502;Diamantino;MT;51
5103601;Dom Aquino;MT;51
5103700;Feliz Natal;MT;51
5103809;Figueirópolis D'Oeste;MT;51
5103858;Gaúcha do Norte;MT;51
5103908;General Carneiro;MT;51
5103957;Glória D'Oeste;MT;51
5104104;Guarantã do Norte;MT;51
5104203;Guiratinga;MT;51
5104500;Indiavaí;MT;51
5104526;Ipiranga do Norte;MT;51
5104542;Itanhangá;MT;51
5104559;Itaúba;MT;51
5104609;Itiquira;MT;51
5104807;Jaciara;MT;51
5104906;Jangada;MT;51
5105002;Jauru;MT;51
5105101;Juara;MT;51
5105150;Juína;MT;51
5105176;Juruena;MT;51
5105200;Juscimeira;MT;51
5105234;Lambari D'Oeste;MT;51
5105259;Lucas do Rio Verde;MT;51
5105309;Luciara;MT;51
5105507;Vila Bela da Santíssima Trindade;MT;51
5105580;Marcelândia;MT;51
5105606;Matupá;MT;51
5105622;Mirassol d'Oeste;MT;51
5105903;Nobres;MT;51
5106000;Nortelândia;MT;51
5106109;Nossa Senhora do Livramento;MT;51
5106158;Nova Bandeirantes;MT;51
5106174;Nova Nazaré;MT;51
5106182;Nova Lacerda;MT;51
5106190;Nova Santa Helena;MT;51
5106208;Nova Brasilândia;MT;51
5106216;Nova Canaã do Norte;MT;51
5106224;Nova Mutum;MT;51
5106232;Nova Olímpia;MT;51
5106240;Nova Ubiratã;MT;51
5106257;Nova Xavantina;MT;51
5106265;Novo Mundo;MT;51
5106273;Novo Horizonte do Norte;MT;51
5106281;Novo São Joaquim;MT;51
5106299;Paranaíta;MT;51
5106307;Paranatinga;MT;51
5106315;Novo Santo Antônio;MT;51
5106372;Pedra Preta;MT;51
5106422;Peixoto de Azevedo;MT;51
5106455;Planalto da Serra;MT;51
5106505;Poconé;MT;51
5106653;Pontal do Araguaia;MT;51
5106703;Ponte Branca;MT;51
5106752;Pontes e Lacerda;MT;51
5106778;Porto Alegre do Norte;MT;51
5106802;Porto dos Gaúchos;MT;51
5106828;Porto Esperidião;MT;51
5106851;Porto Estrela;MT;51
5107008;Poxoréo;MT;51
5107040;Primavera do Leste;MT;51
5107065;Querência;MT;51
5107107;São José dos Quatro Marcos;MT;51
5107156;Reserva do Cabaçal;MT;51
5107180;Ribeirão Cascalheira;MT;51
5107198;Ribeirãozinho;MT;51
5107206;Rio Branco;MT;51
5107248;Santa Carmem;MT;51
5107263;Santo Afonso;MT;51
5107297;São José do Povo;MT;51
5107305;São José do Rio Claro;MT;51
5107354;São José do Xingu;MT;51
5107404;São Pedro da Cipa;MT;51
5107578;Rondolândia;MT;51
5107602;Rondonópolis;MT;51
5107701;Rosário Oeste;MT;51
5107743;Santa Cruz do Xingu;MT;51
5107750;Salto do Céu;MT;51
5107768;Santa Rita do Trivelato;MT;51
5107776;Santa Terezinha;MT;51
5107792;Santo Antônio do Leste;MT;51
5107800;Santo Antônio do Leverger;MT;51
5107859;São Félix do Araguaia;MT;51
5107875;Sapezal;MT;51
5107883;Serra Nova Dourada;MT;51
5107909;Sinop;MT;51
5107925;Sorriso;MT;51
5107941;Tabaporã;MT;51
5107958;Tangará da Serra;MT;51
5108006;Tapurah;MT;51
5108055;Terra Nova do Norte;MT;51
5108105;Tesouro;MT;51
5108204;Torixoréu;MT;51
5108303;União do Sul;MT;51
5108352;Vale de São Domingos;MT;51
5108402;Várzea Grande;MT;51
5108501;Vera;MT;51
5108600;Vila Rica;MT;51
5108808;Nova Guarita;MT;51
5108857;Nova Marilândia;MT;51
5108907;Nova Maringá;MT;51
5108956;Nova Monte Verde;MT;51
5200050;Abadia de Goiás;GO;52
5200100;Abadiânia;GO;52
5200134;Acreúna;GO;52
5200159;Adelândia;GO;52
5200175;Água Fria de Goiás;GO;52
5200209;Água Limpa;GO;52
5200258;Águas Lindas de Goiás;GO;52
5200308;Alexânia;GO;52
5200506;Aloândia;GO;52
5200555;Alto Horizonte;GO;52
5200605;Alto Paraíso de Goiás;GO;52
5200803;Alvorada do Norte;GO;52
5200829;Amaralina;GO;52
5200852;Americano do Brasil;GO;52
5200902;Amorinópolis;GO;52
5201108;Anápolis;GO;52
5201207;Anhanguera;GO;52
5201306;Anicuns;GO;52
5201405;Aparecida de Goiânia;GO;52
5201454;Aparecida do Rio Doce;GO;52
5201504;Aporé;GO;52
5201603;Araçu;GO;52
5201702;Aragarças;GO;52
5201801;Aragoiânia;GO;52
5202155;Araguapaz;GO;52
5202353;Arenópolis;GO;52
5202502;Aruanã;GO;52
5202601;Aurilândia;GO;52
5202809;Avelinópolis;GO;52
5203104;Baliza;GO;52
5203203;Barro Alto;GO;52
5203302;Bela Vista de Goiás;GO;52
5203401;Bom Jardim de Goiás;GO;52
5203500;Bom Jesus de Goiás;GO;52
5203559;Bonfinópolis;GO;52
5203575;Bonópolis;GO;52
5203609;Brazabrantes;GO;52
5203807;Britânia;GO;52
5203906;Buriti Alegre;GO;52
5203939;Buriti de Goiás;GO;52
5203962;Buritinópolis;GO;52
5204003;Cabeceiras;GO;52
5204102;Cachoeira Alta;GO;52
5204201;Cachoeira de Goiás;GO;52
5204250;Cachoeira Dourada;GO;52
5204300;Caçu;GO;52
5204409;Caiapônia;GO;52
5204508;Caldas Novas;GO;52
5204557;Caldazinha;GO;52
5204607;Campestre de Goiás;GO;52
5204656;Campinaçu;GO;52
5204706;Campinorte;GO;52
5204805;Campo Alegre de Goiás;GO;52
5204854;Campo Limpo de Goiás;GO;52
5204904;Campos Belos;GO;52
5204953;Campos Verdes;GO;52
5205000;Carmo do Rio Verde;GO;52
5205059;Castelândia;GO;52
5205109;Catalão;GO;52
5205208;Caturaí;GO;52
5205307;Cavalcante;GO;52
5205406;Ceres;GO;52
5205455;Cezarina;GO;52
5205471;Chapadão do Céu;GO;52
5205497;Cidade Ocidental;GO;52
5205513;Cocalzinho de Goiás;GO;52
5205521;Colinas do Sul;GO;52
5205703;Córrego do Ouro;GO;52
5205802;Corumbá de Goiás;GO;52
5205901;Corumbaíba;GO;52
5206206;Cristalina;GO;52
5206305;Cristianópolis;GO;52
5206404;Crixás;GO;52
5206503;Cromínia;GO;52
5206602;Cumari;GO;52
5206701;Damianópolis;GO;52
5206800;Damolândia;GO;52
5206909;Davinópolis;GO;52
5207105;Diorama;GO;52
5207253;Doverlândia;GO;52
5207352;Edealina;GO;52
5207402;Edéia;GO;52
5207501;Estrela do Norte;GO;52
5207535;Faina;GO;52
5207600;Fazenda Nova;GO;52
5207808;Firminópolis;GO;52
5207907;Flores de Goiás;GO;52
5208004;Formosa;GO;52
5208103;Formoso;GO;52
5208152;Gameleira de Goiás;GO;52
5208301;Divinópolis de Goiás;GO;52
5208400;Goianápolis;GO;52
5208509;Goiandira;GO;52
5208608;Goianésia;GO;52
5208707;Goiânia;GO;52
5208806;Goianira;GO;52
5208905;Goiás;GO;52
5209101;Goiatuba;GO;52
5209150;Gouvelândia;GO;52
5209200;Guapó;GO;52
5209291;Guaraíta;GO;52
5209408;Guarani de Goiás;GO;52
5209457;Guarinos;GO;52
5209606;Heitoraí;GO;52
5209705;Hidrolândia;GO;52
5209804;Hidrolina;GO;52
5209903;Iaciara;GO;52
5209937;Inaciolândia;GO;52
5209952;Indiara;GO;52
5210000;Inhumas;GO;52
5210109;Ipameri;GO;52
5210158;Ipiranga de Goiás;GO;52
5210208;Iporá;GO;52
5210307;Israelândia;GO;52
5210406;Itaberaí;GO;52
5210562;Itaguari;GO;52
5210604;Itaguaru;GO;52
5210802;Itajá;GO;52
5210901;Itapaci;GO;52
5211008;Itapirapuã;GO;52
5211206;Itapuranga;GO;52
5211305;Itarumã;GO;52
5211404;Itauçu;GO;52
5211503;Itumbiara;GO;52
5211602;Ivolândia;GO;52
5211701;Jandaia;GO;52
5211800;Jaraguá;GO;52
5211909;Jataí;GO;52
5212006;Jaupaci;GO;52
5212055;Jesúpolis;GO;52
5212105;Joviânia;GO;52
5212204;Jussara;GO;52
5212253;Lagoa Santa;GO;52
5212303;Leopoldo de Bulhões;GO;52
5212501;Luziânia;GO;52
5212600;Mairipotaba;GO;52
5212709;Mambaí;GO;52
5212808;Mara Rosa;GO;52
5212907;Marzagão;GO;52
5212956;Matrinchã;GO;52
5213004;Maurilândia;GO;52
5213053;Mimoso de Goiás;GO;52
5213087;Minaçu;GO;52
5213103;Mineiros;GO;52
5213400;Moiporá;GO;52
5213509;Monte Alegre de Goiás;GO;52
5213707;Montes Claros de Goiás;GO;52
5213756;Montividiu;GO;52
5213772;Montividiu do Norte;GO;52
5213806;Morrinhos;GO;52
5213855;Morro Agudo de Goiás;GO;52
5213905;Mossâmedes;GO;52
5214002;Mozarlândia;GO;52
5214051;Mundo Novo;GO;52
5214101;Mutunópolis;GO;52
5214408;Nazário;GO;52
5214507;Nerópolis;GO;52
5214606;Niquelândia;GO;52
5214705;Nova América;GO;52
5214804;Nova Aurora;GO;52
5214838;Nova Crixás;GO;52
5214861;Nova Glória;GO;52
5214879;Nova Iguaçu de Goiás;GO;52
5214903;Nova Roma;GO;52
5215009;Nova Veneza;GO;52
5215207;Novo Brasil;GO;52
5215231;Novo Gama;GO;52
5215256;Novo Planalto;GO;52
5215306;Orizona;GO;52
5215405;Ouro Verde de Goiás;GO;52
5215504;Ouvidor;GO;52
5215603;Padre Bernardo;GO;52
5215652;Palestina de Goiás;GO;52
5215702;Palmeiras de Goiás;GO;52
5215801;Palmelo;GO;52
5215900;Palminópolis;GO;52
5216007;Panamá;GO;52
5216304;Paranaiguara;GO;52
5216403;Paraúna;GO;52
5216452;Perolândia;GO;52
5216809;Petrolina de Goiás;GO;52
5216908;Pilar de Goiás;GO;52
5217104;Piracanjuba;GO;52
5217203;Piranhas;GO;52
5217302;Pirenópolis;GO;52
5217401;Pires do Rio;GO;52
5217609;Planaltina;GO;52
5217708;Pontalina;GO;52
5218003;Porangatu;GO;52
5218052;Porteirão;GO;52
5218102;Portelândia;GO;52
5218300;Posse;GO;52
5218391;Professor Jamil;GO;52
5218508;Quirinópolis;GO;52
5218607;Rialma;GO;52
5218706;Rianápolis;GO;52
5218789;Rio Quente;GO;52
5218805;Rio Verde;GO;52
5218904;Rubiataba;GO;52
5219001;Sanclerlândia;GO;52
5219100;Santa Bárbara de Goiás;GO;52
5219209;Santa Cruz de Goiás;GO;52
5219258;Santa Fé de Goiás;GO;52
5219308;Santa Helena de Goiás;GO;52
5219357;Santa Isabel;GO;52
5219407;Santa Rita do Araguaia;GO;52
5219456;Santa Rita do Novo Destino;GO;52
5219506;Santa Rosa de Goiás;GO;52
5219605;Santa Tereza de Goiás;GO;52
5219704;Santa Terezinha de Goiás;GO;52
5219712;Santo Antônio da Barra;GO;52
5219738;Santo Antônio de Goiás;GO;52
5219753;Santo Antônio do Descoberto;GO;52
5219803;São Domingos;GO;52
5219902;São Francisco de Goiás;GO;52
5220009;São João d'Aliança;GO;52
5220058;São João da Paraúna;GO;52
5220108;São Luís de Montes Belos;GO;52
5220157;São Luíz do Norte;GO;52
5220207;São Miguel do Araguaia;GO;52
5220264;São Miguel do Passa Quatro;GO;52
5220280;São Patrício;GO;52
5220405;São Simão;GO;52
5220454;Senador Canedo;GO;52
5220504;Serranópolis;GO;52
5220603;Silvânia;GO;52
5220686;Simolândia;GO;52
5220702;Sítio d'Abadia;GO;52
5221007;Taquaral de Goiás;GO;52
5221080;Teresina de Goiás;GO;52
5221197;Terezópolis de Goiás;GO;52
5221304;Três Ranchos;GO;52
5221403;Trindade;GO;52
5221452;Trombas;GO;52
5221502;Turvânia;GO;52
5221551;Turvelândia;GO;52
5221577;Uirapuru;GO;52
5221601;Uruaçu;GO;52
5221700;Uruana;GO;52
5221809;Urutaí;GO;52
5221858;Valparaíso de Goiás;GO;52
5221908;Varjão;GO;52
5222005;Vianópolis;GO;52
5222054;Vicentinópolis;GO;52
5222203;Vila Boa;GO;52
5222302;Vila Propício;GO;52
5300108;Brasília;DF;53
$municipios$)),
linhas AS (
  SELECT string_to_array(l, ';') AS c
    FROM arquivo, regexp_split_to_table(texto, E'\r?\n') AS t (l)
   WHERE l LIKE '_______;%'),
estados (uf, nome) AS (VALUES
  ('AC', 'Acre'), ('AL', 'Alagoas'), ('AP', 'Amapá'), ('AM', 'Amazonas'), ('BA', 'Bahia'), ('CE', 'Ceará'),
  ('DF', 'Distrito Federal'), ('ES', 'Espírito Santo'), ('GO', 'Goiás'), ('MA', 'Maranhão'),
  ('MT', 'Mato Grosso'), ('MS', 'Mato Grosso do Sul'), ('MG', 'Minas Gerais'), ('PA', 'Pará'), ('PB', 'Paraíba'),
  ('PR', 'Paraná'), ('PE', 'Pernambuco'), ('PI', 'Piauí'), ('RJ', 'Rio de Janeiro'), ('RN', 'Rio Grande do Norte'),
  ('RS', 'Rio Grande do Sul'), ('RO', 'Rondônia'), ('RR', 'Roraima'), ('SC', 'Santa Catarina'), ('SP', 'São Paulo'),
  ('SE', 'Sergipe'), ('TO', 'Tocantins'))
INSERT INTO auxiliares.municipio (mun_cd_municipio, mun_ds_uf, mun_ds_municipio, mun_ds_estado)
SELECT c[1]::integer, c[3], c[2], e.nome
  FROM linhas LEFT JOIN estados e ON e.uf = c[3]
ON CONFLICT (mun_cd_municipio) DO UPDATE
   SET mun_ds_uf = EXCLUDED.mun_ds_uf, mun_ds_municipio = EXCLUDED.mun_ds_municipio,
       mun_ds_estado = EXCLUDED.mun_ds_estado;
UPDATE auxiliares.versao_auxiliares SET vxa_cd_municipio = coalesce(vxa_cd_municipio, 0) + 1;
