// The EL system's RPS written from a rich note, byte for byte, valid against the layout's written schema,
// with the identifier, place, withholding, municipality-name and intermediary rules as cases; the RPS read
// back and the note read in its structured form from the shared sample and in its flat form.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_el_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {

// Dereferenced without a check, so the text must be a valid amount with a dot for the decimals.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// Fills the note that the cases below change one point at a time. The formatted documents, accents
// and missing city name are there on purpose, since the writer has to transform them or fill them
// in.
void Rica(TNFSe& n) {
  n.IdentificacaoRps.Numero = "123";
  n.IdentificacaoRps.Serie = "A";
  n.IdentificacaoRps.Tipo = trRPS;
  n.DataEmissao = dfe::EncodeDateTime(2024, 6, 3, 10, 15, 0);
  n.NaturezaOperacao = no1;
  n.OptanteSimplesNacional = snNao;
  n.IncentivadorCultural = snNao;
  n.RegimeEspecialTributacao = retMicroempresarioIndividual;
  n.Status = srNormal;
  n.OutrasInformacoes = "Garantia de 90 dias";
  n.Prestador.Cnpj = "11.222.333/0001-81";
  n.Prestador.InscricaoMunicipal = "40012";
  TDadosPrestador& p = n.PrestadorServico;
  p.RazaoSocial = "Oficina Capixaba Ltda";
  p.NomeFantasia = "Oficina";
  p.Endereco.TipoLogradouro = "Rua";
  p.Endereco.Endereco = "Sete de Setembro";
  p.Endereco.Numero = "10";
  p.Endereco.Bairro = "Centro";
  // The provider has a municipality code but no name, so the writer must take "VITORIA" from its
  // table. The taker below has both, and its own name is kept.
  p.Endereco.CodigoMunicipio = "3205309";
  p.Endereco.UF = "ES";
  p.Endereco.CEP = "29015-000";
  p.Contato.Telefone = "(27) 3222-1000";
  p.Contato.Email = "fiscal@oficina.com.br";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  t.IdentificacaoTomador.InscricaoMunicipal = "7788";
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.Endereco = "Avenida Beira Mar";
  t.Endereco.Numero = "500";
  t.Endereco.Complemento = "Sala 3";
  t.Endereco.Bairro = "Praia";
  t.Endereco.CodigoMunicipio = "3205200";
  t.Endereco.xMunicipio = "Vila Velha";
  t.Endereco.UF = "ES";
  t.Endereco.CEP = "29100000";
  t.Contato.Email = "compras@tomadora.com.br";
  // The accent must be gone in the record, where the name is written "Agencia".
  n.IntermediarioServico.RazaoSocial = "Agência";
  n.IntermediarioServico.CpfCnpj = "11.222.333/0001-81";
  n.Servico.CodigoCnae = "3314710";
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  // The two codes differ in form so that the reading test can tell which one comes back: "14.01"
  // fills both fields there.
  i.CodLCServ = "14.01";
  i.CodServ = "1401";
  i.Quantidade = C("2");
  i.Unidade = "UN";
  i.Discriminacao = "Revisão de motor";
  // A percentage here, but written as a fraction: 5 becomes 0.05, which is what the reader then
  // returns.
  i.Aliquota = 5;
  i.ValorServicos = C("500.00");
  i.ValorIss = C("50.00");
  TValores& v = n.Servico.Valores;
  v.ValorServicos = C("1000.00");
  v.ValorDeducoes = C("100.00");
  v.ValorPis = C("6.50");
  v.ValorIss = C("45.00");
  // 1000.00 less the PIS of 6.50. The tax of 45.00 is not subtracted, because it is not withheld.
  v.ValorLiquidoNfse = C("993.50");
}

// Makes the writer's list of alerts readable, both for failure messages and for searching an
// expected alert.
std::string Alertas(Escrita& e) { return testing::PrintToString(e.c().Gerador.ListaDeAlertas); }

}  // namespace

// Compares the whole record with the golden file, then checks it and some variants against the
// layout's schema, including one that must be refused.
TEST(ElEscrita, RpsRicoIgualAoGoldenEValidoNoSchema) {
  auto e = Escrever(proEL, Rica);
  EXPECT_EQ(Tracos(proEL).layout, loEL);
  ConfereGolden("el-rps.xml", e->xml());
  EXPECT_TRUE(e->ok) << Alertas(*e);
  // The number is filled with zeros on the left so that number and series together make 15
  // characters: 14 digits and the "A".
  EXPECT_EQ(e->nfse->InfID.ID, "00000000000123A");
  EXPECT_EQ(e->c().ObterNomeArquivo(), "00000000000123.xml") << "the series letters do not reach the name";
  EXPECT_EQ(e->c().Identificador, "Id");
  const std::string x = e->xml();
  // Searching from position 0 ties the match to the start of the text, so the order of the first
  // elements is checked too. Rica's no1 gives LocalPrestacao 2, and normal taxation gives
  // IssRetido 1.
  EXPECT_EQ(x.rfind("<Rps><Id>00000000000123A</Id><LocalPrestacao>2</LocalPrestacao><IssRetido>1</IssRetido>", 0), 0u)
      << x;
  EXPECT_EQ(Entre(x, "CodigoMunicipioPrestacao"), "3205309") << "the provider's own municipality";
  // EL's schema: the RPS in the namespace its batch gives it.
  const std::string schema = EsquemaProprio("EL/el-nfse.xsd");
  // The writer leaves the RPS without a namespace, so it has to be put into the batch's one before
  // a validator can match it to the schema.
  const auto noLote = [](const std::string& rps) { return NoEspaco(rps, "http://www.el.com.br/nfse/xsd/el-nfse.xsd"); };
  EXPECT_TRUE(AceitoPeloValidarLote(noLote(x), schema));
  // A note without items still gets its Servicos element, empty, and the schema must accept that.
  auto semItens = Escrever(proEL, Rica, [](TNFSe& n) { n.Servico.ItemServico.Clear(); });
  EXPECT_TRUE(Tem(semItens->xml(), "<Servicos></Servicos>")) << semItens->xml();
  EXPECT_TRUE(AceitoPeloValidarLote(noLote(semItens->xml()), schema));
  // An address's state is required there even when the address has none: the writer writes it empty.
  auto semUf = Escrever(proEL, Rica, [](TNFSe& n) { n.PrestadorServico.Endereco.UF.clear(); });
  EXPECT_TRUE(Tem(semUf->xml(), "<Uf/>")) << semUf->xml();
  EXPECT_TRUE(AceitoPeloValidarLote(noLote(semUf->xml()), schema));
  // Taking the five characters of the empty element out gives a record that must be refused.
  // Without this check, a schema that accepts everything would also pass the test.
  std::string foraDoEsquema = semUf->xml();
  foraDoEsquema.erase(foraDoEsquema.find("<Uf/>"), 5);
  EXPECT_FALSE(AceitoPeloValidarLote(noLote(foraDoEsquema), schema)) << "an address without its state";
  // Placed after the engine's validation, because skipping ends the test and only the lines below
  // need the tool.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(noLote(x), schema));
  // Both validators must agree on the bad record as well as on the good one.
  EXPECT_FALSE(AceitoPeloXmllint(noLote(foraDoEsquema), schema));
}

// Takes the identifier first, then a table of single changes to Rica's note, and last the rules
// that need more than one element to be seen.
TEST(ElEscrita, IdentificadorEDemaisRegras) {
  struct Id {
    const char* numero;
    const char* serie;
    const char* id;
  };
  // With the series "AB", 13 places are left for the number. Thirteen digits fit as they are; of
  // fourteen, the leftmost is dropped, so 12345678901234 becomes 2345678901234. In "12-3" the dash
  // is removed and zeros fill all 15 places, as there is no series.
  for (const Id& c : {Id{"1234567890123", "AB", "1234567890123AB"}, Id{"12345678901234", "AB", "2345678901234AB"},
                      Id{"12-3", "", "000000000000123"}}) {
    // Number and series change with each case, so the steps are written out here: fill the note,
    // choose the layout, set the provider on the writer and generate.
    Escrita e;
    Rica(*e.nfse);
    e.nfse->IdentificacaoRps.Numero = c.numero;
    e.nfse->IdentificacaoRps.Serie = c.serie;
    e.w->SetLayOutXML(loEL);
    e.c().Provedor = proEL;
    e.Gerar();
    EXPECT_EQ(e.nfse->InfID.ID, c.id) << c.numero;
  }
  // One change and the content expected in one element. A null ajuste leaves Rica's note as it is,
  // and a null alerta means that the writing must succeed without complaint.
  struct Caso {
    const char* nome;
    void (*ajuste)(TNFSe&);
    const char* tag;
    const char* esperado;
    const char* alerta;
  };
  // Entre gives the first element of that name, so "Municipio" shows the provider's city although
  // the taker's comes later, and it gives "(ausente)" when there is none. A substituted tax is
  // written like a normal one, and an amount of a thousand has four decimals and no thousands
  // separator.
  const Caso casos[] = {
      {"fora do município", [](TNFSe& n) { n.NaturezaOperacao = no2; }, "LocalPrestacao", "1", nullptr},
      {"retido", [](TNFSe& n) { n.Servico.Valores.IssRetido = stRetencao; }, "IssRetido", "2", nullptr},
      {"substituição como normal", [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; }, "IssRetido", "1",
       nullptr},
      {"nome do município pela tabela", nullptr, "Municipio", "VITORIA", nullptr},
      {"tomador por CPF", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-09"; },
       "IndicacaoCpfCnpj", "2", nullptr},
      {"intermediário por CPF: tamanho",
       [](TNFSe& n) { n.IntermediarioServico.CpfCnpj = "123.456.789-09"; }, "IntermediarioServico",
       "<RazaoSocial>Agencia</RazaoSocial><CpfCnpj>12345678909</CpfCnpj><IndicacaoCpfCnpj>1</IndicacaoCpfCnpj>",
       "Tamanho menor que o mínimo permitido"},
      {"intermediário só com inscrição: fora",
       [](TNFSe& n) {
         // Starts from an empty intermediary, since Rica's has a name and a document. A
         // registration number alone is not enough for the group to be written.
         n.IntermediarioServico = TIdentificacaoIntermediarioServico{};
         n.IntermediarioServico.InscricaoMunicipal = "99";
       },
       "IntermediarioServico", "(ausente)", nullptr},
      {"outras retenções de mil", [](TNFSe& n) { n.Servico.Valores.OutrasRetencoes = C("1000.00"); },
       "ValorOutrasRetencoes", "1000.0000", nullptr},
      {"RPS substituído", [](TNFSe& n) {
         // The letters and the dash are dropped from the number of the replaced RPS, which goes
         // out as 77.
         n.RpsSubstituido.Numero = "R-77";
         n.RpsSubstituido.Serie = "A";
       },
       "RpsSubstituido", "<Numero>77</Numero><Serie>A</Serie><Tipo>1</Tipo>", nullptr},
  };
  for (const Caso& caso : casos) {
    // Each case gets its own note and writer, so neither a change nor an alert carries over to the
    // next.
    auto e = Escrever(proEL, Rica, caso.ajuste);
    EXPECT_EQ(Entre(e->xml(), caso.tag), caso.esperado) << caso.nome << "\n" << e->xml();
    if (!caso.alerta) {
      EXPECT_TRUE(e->ok) << caso.nome << ": " << Alertas(*e);
      continue;
    }
    // A refused value is still written in the record, as the expected content shows; the failure
    // is told by ok and by the alert's text.
    EXPECT_FALSE(e->ok) << caso.nome;
    EXPECT_TRUE(Tem(Alertas(*e), caso.alerta)) << caso.nome << ": " << Alertas(*e);
  }
  // The taker's own name stands; the provider's comes from the table.
  const std::string x = Escrever(proEL, Rica)->xml();
  EXPECT_TRUE(Tem(x, "<Municipio>Vila Velha</Municipio>")) << x;
  // A CPF is marked 1 and a CNPJ 2. The pair is looked for as a whole, because the element's name
  // appears for other persons too and the first one in the record belongs to a CNPJ.
  EXPECT_TRUE(Tem(Escrever(proEL, Rica, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678909"; })->xml(),
                  "<CpfCnpj>12345678909</CpfCnpj><IndicacaoCpfCnpj>1</IndicacaoCpfCnpj>"));
  Escrita prefixada;
  Rica(*prefixada.nfse);
  prefixada.w->SetLayOutXML(loEL);
  prefixada.c().Provedor = proEL;
  // The prefix has to be set before generating, and it goes on the outer element as well as on
  // those inside it.
  prefixada.c().Prefixo4 = "ns1:";
  prefixada.Gerar();
  EXPECT_EQ(prefixada.xml().rfind("<ns1:Rps><ns1:Id>", 0), 0u) << prefixada.xml();
}

// Reads back the record written from Rica and shows what survives the trip, what comes back
// changed and what is not read at all.
TEST(ElLeitura, RpsEscritoELidoDeVolta) {
  auto e = Escrever(proEL, Rica);
  TNFSe n;
  TNFSeR r(n);
  r.Leitor.Arquivo = e->xml();
  // The text and the provider must both be set before LerRPS, as the provider decides which
  // system's rules are used to read it.
  r.Provedor = proEL;
  ASSERT_TRUE(r.LerRPS());
  // One identifier fills three fields: InfID.ID, ChaveNFSe and CodigoVerificacao.
  EXPECT_EQ(n.InfID.ID, "00000000000123A");
  EXPECT_EQ(n.ChaveNFSe, n.InfID.ID);
  EXPECT_EQ(n.CodigoVerificacao, n.InfID.ID);
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDateTime(2024, 6, 3, 10, 15, 0));
  EXPECT_EQ(n.IdentificacaoRps.Numero, "123");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
  EXPECT_EQ(n.IdentificacaoRps.Tipo, trRPS);
  EXPECT_EQ(n.RegimeEspecialTributacao, retMicroempresarioIndividual);
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.PrestadorServico.RazaoSocial, "Oficina Capixaba Ltda");
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
  EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "VITORIA") << "the name the writer took from the table";
  EXPECT_EQ(n.PrestadorServico.Endereco.Endereco, "Sete de Setembro") << "the street kind is not read";
  EXPECT_EQ(n.PrestadorServico.Contato.Telefone, "2732221000");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(n.Tomador.Endereco.Complemento, "Sala 3");
  EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Vila Velha");
  ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
  const TItemServicoCollectionItem& i = n.Servico.ItemServico.Items(0);
  EXPECT_EQ(i.CodServ, "14.01") << "the federal code in both: the municipal one is not read";
  EXPECT_EQ(i.CodLCServ, "14.01");
  EXPECT_EQ(i.Quantidade, C("2"));
  EXPECT_EQ(i.ValorUnitario, C("500.00"));
  // The total is worked out from quantity and unit value: 2 times 500.00.
  EXPECT_EQ(i.ValorTotal, C("1000.00"));
  EXPECT_NEAR(i.Aliquota, 0.05, 1e-9) << "written as a fraction, read as it stands";
  EXPECT_EQ(i.Descricao, "Revisao de motor");
  EXPECT_EQ(n.Servico.ItemListaServico, "1401");
  EXPECT_EQ(n.Servico.Discriminacao, "Revisao de motor");
  EXPECT_EQ(n.Servico.Valores.ValorServicos, C("1000.00"));
  // Follows from the values read, 1000.00 less 100.00 of deductions. RegrasDoRps confirms it with
  // a record that has no such element.
  EXPECT_EQ(n.Servico.Valores.BaseCalculo, C("900.00"));
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, C("993.50"));
  EXPECT_EQ(n.OutrasInformacoes, "Garantia de 90 dias") << "the element read as its own group";
}

TEST(ElLeitura, RegrasDoRps) {
  // The note is on the heap because the reader works on it by reference: the reader ends with this
  // function, and the note is handed to the caller. LerRPS must return true even for a text
  // without an Rps.
  const auto ler = [](const std::string& texto) {
    auto n = std::make_unique<TNFSe>();
    TNFSeR r(*n);
    r.Leitor.Arquivo = texto;
    r.Provedor = proEL;
    EXPECT_TRUE(r.LerRPS());
    return n;
  };
  EXPECT_EQ(ler("<Lote><Numero>9</Numero></Lote>")->IdentificacaoRps.Numero, "") << "no Rps: nothing";
  // The RPS identification is present but empty, and that is enough for the note's one, with its
  // number 5, to be ignored. The type falls back to trRPS, and status 2 means cancelled.
  auto vazio = ler("<Rps><IdentificacaoRps></IdentificacaoRps><IdentificacaoNfse><Numero>5</Numero>"
                   "</IdentificacaoNfse><Status>2</Status></Rps>");
  EXPECT_EQ(vazio->Numero, "") << "an empty identification still wins";
  EXPECT_EQ(vazio->IdentificacaoRps.Tipo, trRPS);
  EXPECT_EQ(vazio->Status, srCancelado);
  // Without an RPS identification, the note's one gives both numbers. A status that is not known,
  // here 9, is read as normal.
  auto pelaNota = ler("<Rps><IdentificacaoNfse><Numero>5</Numero><NumeroRps>8</NumeroRps></IdentificacaoNfse>"
                      "<Status>9</Status></Rps>");
  EXPECT_EQ(pelaNota->Numero, "5");
  EXPECT_EQ(pelaNota->IdentificacaoRps.Numero, "8");
  EXPECT_EQ(pelaNota->Status, srNormal);
  // Two totals lie exactly between two cents: 0.125 goes down to 0.12 and 0.375 up to 0.38, each
  // to the even cent. Rounding ties upwards would give 0.13 for the first. The third service has
  // no code and a fractional quantity, 2.5 times 10.00.
  auto servicos = ler(
      "<Rps><Servicos><Servico><CodigoServico116>07.02</CodigoServico116><ValorServico>0.125</ValorServico>"
      "<Quantidade>1</Quantidade></Servico><Servico><CodigoServico116>14.01</CodigoServico116>"
      "<ValorServico>0.375</ValorServico><Quantidade>1</Quantidade></Servico><Servico>"
      "<ValorServico>10.00</ValorServico><Quantidade>2.5</Quantidade></Servico></Servicos>"
      "<Valores><ValorServicos>100.00</ValorServicos><ValorDeducoes>30.00</ValorDeducoes></Valores></Rps>");
  ASSERT_EQ(servicos->Servico.ItemServico.Count(), 3);
  EXPECT_EQ(servicos->Servico.ItemServico.Items(0).CodServ, "07.02");
  EXPECT_EQ(servicos->Servico.ItemServico.Items(1).CodServ, "14.01");
  EXPECT_EQ(servicos->Servico.ItemServico.Items(0).ValorTotal, C("0.12")) << "a tie to the even cent";
  EXPECT_EQ(servicos->Servico.ItemServico.Items(1).ValorTotal, C("0.38"));
  EXPECT_EQ(servicos->Servico.ItemServico.Items(2).ValorTotal, C("25.00"));
  EXPECT_EQ(servicos->Servico.ItemListaServico, "") << "the last group's code, here none";
  // No base is given in the text: 100.00 less 30.00 of deductions.
  EXPECT_EQ(servicos->Servico.Valores.BaseCalculo, C("70.00"));
}

TEST(ElLeitura, NotaEstruturadaDaAmostraEFormaPlana) {
  TNFSe n;
  TNFSeR r(n);
  // A sample that cannot be read becomes an empty text, so the trouble shows in the checks below.
  r.Leitor.Arquivo = qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/el-nfse.xml").value_or("");
  r.Provedor = proEL;
  ASSERT_TRUE(r.LerNFSe());
  // The note's key also serves as verification code and as link, and the RPS number as identifier.
  EXPECT_EQ(n.ChaveNFSe, "EL2024-0000456");
  EXPECT_EQ(n.CodigoVerificacao, n.ChaveNFSe);
  EXPECT_EQ(n.Link, n.ChaveNFSe);
  EXPECT_EQ(n.IdentificacaoRps.Numero, "456");
  EXPECT_EQ(n.InfID.ID, "456");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
  EXPECT_EQ(n.PrestadorServico.RazaoSocial, "Oficina Capixaba Ltda");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Vila Velha");
  ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
  EXPECT_EQ(n.Servico.Valores.ValorServicos, C("1000.00"));
  EXPECT_EQ(n.Servico.Valores.ValorIss, C("45.00"));
  EXPECT_EQ(n.Servico.Valores.BaseCalculo, C("900.00"));
  EXPECT_EQ(n.OutrasInformacoes, "Garantia de 90 dias");
  EXPECT_EQ(n.Status, srNormal);

  // A situation element, or none at all, and whether the note must count as cancelled.
  struct Plana {
    const char* situacao;
    TnfseSimNao cancelada;
  };
  // Just a capital "A" means an active note: "C", a lower-case "a" and a missing element all count
  // as cancelled.
  for (const Plana& p : {Plana{"<situacao>A</situacao>", snNao}, Plana{"<situacao>C</situacao>", snSim},
                         Plana{"<situacao>a</situacao>", snSim}, Plana{"", snSim}}) {
    TNFSe m;
    TNFSeR l(m);
    // The text holds both forms at once. The flat one wins, so the Id inside Nfse must not reach
    // the key.
    l.Leitor.Arquivo = std::string("<nfeRpsNotaFiscal><numero>31</numero><idRps>R1</idRps>"
                                   "<dataProcessamento>2024-06-03T10:20:00</dataProcessamento>"
                                   "<rpsNumero>456</rpsNumero><idNota>N9</idNota>") +
                       p.situacao + "</nfeRpsNotaFiscal><Nfse><Id>ignorado</Id></Nfse>";
    l.Provedor = proEL;
    ASSERT_TRUE(l.LerNFSe());
    EXPECT_EQ(m.Numero, "31");
    EXPECT_EQ(m.CodigoVerificacao, "N9") << "idNota wins over idRps";
    EXPECT_EQ(m.IdentificacaoRps.Numero, "456");
    EXPECT_EQ(m.ChaveNFSe, "") << "the flat form alone is read";
    EXPECT_EQ(m.Cancelada, p.cancelada) << p.situacao;
    // Status and Cancelada must tell the same story, whichever of them a caller looks at.
    EXPECT_EQ(m.Status, p.cancelada == snSim ? srCancelado : srNormal) << p.situacao;
  }
  TNFSe m;
  m.Numero = "1";
  TNFSeR l(m);
  // Neither form is present, so the reading returns false and leaves the note as it was, even
  // though the text has an element called "numero". LerRPS, in contrast, returns true when it
  // finds nothing.
  l.Leitor.Arquivo = "<Resposta><numero>9</numero></Resposta>";
  l.Provedor = proEL;
  EXPECT_FALSE(l.LerNFSe());
  EXPECT_EQ(m.Numero, "1");
}

}  // namespace classic_el_test
