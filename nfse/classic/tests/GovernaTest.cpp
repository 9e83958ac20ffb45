// The Governa system: its RPS batch written from a rich note and checked against the system's field list,
// the batch read back, and the note its query returns read from the sample both engines share.

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NFSeW.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "nfse/classic/tests/LeitorDeTeste.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace classic_governa_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;
using classic_leitor_test::Amostra;
using classic_leitor_test::Ler;
using classic_leitor_test::Leitura;

namespace {

// NFSE_ARQINI comes from the build as a path. The golden folder is its sibling, and the trailing
// slash lets a bare file name be appended.
const std::string kGolden = std::string(NFSE_ARQINI) + "/../golden/";
const std::string kSchema = EsquemaProprio("Governa/tcLoteRps.xsd");

// The parse result is dereferenced without a check, so this is only for literals known to be well
// formed, written with a dot as the decimal mark.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// The total is derived and not passed in, so an item cannot contradict itself: 1.5 at 3.00 gives
// 4.50, the figure the writer is later expected to put in the item's value field.
void Item(TNFSe& n, const char* descricao, const char* quantidade, const char* unitario) {
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  i.Descricao = descricao;
  i.Quantidade = C(quantidade);
  i.ValorUnitario = C(unitario);
  i.ValorTotal = i.Quantidade * i.ValorUnitario;
}

// A note with three items, deductions and every withholding the layout carries.
void Rica(TNFSe& n) {
  n.IdentificacaoRps.Numero = "41";
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  n.Prestador.InscricaoMunicipal = "11223";
  n.Prestador.ChaveAcesso = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  // The provider's town differs on purpose from the taker's 3106200 below. A test that looks at
  // the place of service can then tell which of the two was used.
  n.PrestadorServico.Endereco.CodigoMunicipio = "3118601";
  n.CodigoVerificacao = "X9Y8Z7";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "44555666000199";
  t.IdentificacaoTomador.InscricaoEstadual = "0623079040081";
  t.IdentificacaoTomador.InscricaoMunicipal = "778899";
  t.Contato.Telefone = "3133334444";
  t.Contato.Email = "compras@tomadora.com.br";
  // The ampersand makes the writer escape the name, so the golden comparison covers that as well.
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.Endereco = "Rua das Flores";
  t.Endereco.Bairro = "Savassi";
  t.Endereco.xMunicipio = "Belo Horizonte";
  t.Endereco.UF = "MG";
  t.Endereco.CEP = "30110000";
  t.Endereco.CodigoMunicipio = "3106200";
  n.TipoRecolhimento = "A";
  n.Servico.CodigoTributacaoMunicipio = "0107";
  TValores& v = n.Servico.Valores;
  // Set as a plain number. The document is expected to carry it with two decimals and a comma,
  // "2,00".
  v.Aliquota = 2;
  v.ValorDeducoes = C("5.00");
  v.ValorPis = C("0.16");
  v.ValorInss = C("0");
  v.ValorCofins = C("0.74");
  v.ValorIr = C("0.37");
  v.ValorCsll = C("0.25");
  v.valorOutrasRetencoes = C("1.10");
  // This description reaches the document only when a collection regime is set. With the note as
  // it stands, DesOtrRtn is expected to be absent.
  v.DescricaoOutrasRetencoes = "Taxa";
  n.OutrasInformacoes = "Pedido 99";
  // The three items come to 20.00, 4.50 and 0.50, 25.00 in all. The fractional quantity in the
  // second one tells a unit price (3.00) apart from what the item charges (4.50).
  Item(n, "Suporte", "2", "10.00");
  Item(n, "Troca de pecas", "1.5", "3.00");
  Item(n, "Deslocamento", "1", "0.50");
}

// Written with Governa's prefixes, "tc" for a group and "ts" for a field, as its service reads the names.
std::unique_ptr<Escrita> Escrever(void (*ajuste)(TNFSe&) = nullptr) {
  // The order matters: the rich note is filled first, then the adjustment overrides it, and the
  // layout, provider and prefixes are in place before Gerar writes. The adjustment is a plain
  // function pointer, so a lambda passed here cannot capture.
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  if (ajuste) ajuste(*e->nfse);
  e->w->SetLayOutXML(loGoverna);
  e->c().Provedor = proGoverna;
  e->c().QuebradeLinha = "|";
  e->c().Prefixo4 = "tc";
  e->c().Prefixo3 = "ts";
  e->Gerar();
  return e;
}

// Takes the name without its prefix, so it only suits documents written by Escrever. A missing
// element comes back as "(ausente)", which the tests compare against to prove that a field was
// left out.
std::string Campo(const std::string& xml, const std::string& tag) { return Entre(xml, "ts" + tag); }

// Reduces each alert to the name of the field it concerns: the text between the marker "ID:/" and
// the next parenthesis. An alert holding "ID:/tsObs(" gives "tsObs". The 4 is the length of the
// marker.
std::vector<std::string> TagsDosAlertas(const std::vector<std::string>& alertas) {
  std::vector<std::string> tags;
  for (const std::string& a : alertas) {
    const std::size_t ini = a.find("ID:/") + 4;
    tags.push_back(a.substr(ini, a.find('(', ini) - ini));
  }
  return tags;
}

// Gives a second opinion on the schema, independent of the engine's own validation. The process id
// in the file name keeps test processes running side by side from overwriting each other's
// document.
bool Valido(const std::string& xml) {
  const std::string arquivo = ssltest::PastaTemp() + "/governa-" + std::to_string(::getpid()) + ".xml";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // xmllint opens the file.
  std::ofstream(arquivo, std::ios::binary) << xml;
  // Only exit status 0 counts as valid. A malformed document, a schema violation or a schema that
  // cannot be loaded all give false, and the output is discarded, so the reason has to be found by
  // running the command by hand.
  const bool ok =
      std::system(("xmllint --noout --nonet --schema " + kSchema + " " + arquivo + " >/dev/null 2>&1").c_str()) == 0;
  std::filesystem::remove(arquivo);
  return ok;
}

}  // namespace

TEST(GovernaEscrita, LoteRicoIgualAoGoldenComOsAlertasDoLayout) {
  auto e = Escrever();
  EXPECT_EQ(Tracos(proGoverna).layout, loGoverna);
  EXPECT_TRUE(e->nfse->InfID.ID.empty()) << "the layout leaves the id alone";
  const std::string arquivo = kGolden + "governa-rps.xml";
  // With the variable set, the golden is rewritten just before it is compared, so that run passes
  // whatever was written. The new file has to be checked by eye before it is kept.
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << e->xml();
  // A golden that cannot be read becomes "(ausente)", so the comparison fails with a telling
  // message instead of matching an empty document.
  EXPECT_EQ(e->xml(), qv::text::LeArquivo(arquivo).value_or("(ausente)"));
  // The note's date goes empty without an alert, the discount and the remarks take the layout's sizes: a
  // real batch is written without any.
  EXPECT_TRUE(e->ok) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  EXPECT_TRUE(TagsDosAlertas(e->c().Gerador.ListaDeAlertas).empty()) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  // Remarks of more than 16 characters go whole.
  auto longa = Escrever([](TNFSe& n) { n.OutrasInformacoes = "Servico prestado conforme contrato 12/2024"; });
  // The text has 42 characters. It must be neither cut nor reported, so both the result flag and
  // the full element are checked.
  EXPECT_TRUE(longa->ok) << testing::PrintToString(longa->c().Gerador.ListaDeAlertas);
  EXPECT_TRUE(Tem(longa->xml(), "<tsObs>Servico prestado conforme contrato 12/2024</tsObs>")) << longa->xml();
  // Written twice, the same document.
  const std::string primeira = e->xml();
  // Gerar has to start from an empty document. If state survived from the first call, the second
  // text would be longer or numbered differently.
  e->Gerar();
  EXPECT_EQ(e->xml(), primeira);
}

TEST(GovernaEscrita, LotesValidosNoSchemaDoSistema) {
  // Two shapes are validated because the layout writes different fields with and without a
  // collection regime. One document alone would leave half of the schema's choices untested.
  auto sem = Escrever();
  auto com = Escrever([](TNFSe& n) {
    n.RegRec = regMovimento;
    n.FrmRec = frmNormal;
    n.Competencia = "01/04/2024";
  });
  // The engine gets the test certificate and both libraries before ValidarLote is called on its
  // note list.
  const ssltest::Certificado& cert = ssltest::Padrao();
  TMotorNFSeClassico c;
  c.Configuracoes().Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  c.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  c.Configuracoes().Certificados().SetDadosPFX(cert.pfx);
  c.Configuracoes().Certificados().SetSenha(cert.senha);
  for (auto* e : {sem.get(), com.get()}) EXPECT_NO_THROW(c.NotasFiscais().ValidarLote(e->xml(), kSchema)) << e->xml();
  std::string ponto = sem->xml();
  // The searched text is 14 characters long and its replacement has the same length, so only the
  // decimal mark changes. If the writer stopped producing this rate, find would return npos and
  // replace would throw, failing the test instead of validating an unchanged document.
  ponto.replace(ponto.find("<tsPerAlq>2,00"), 14, "<tsPerAlq>2.00");
  EXPECT_THROW(c.NotasFiscais().ValidarLote(ponto, kSchema), ENFSeException) << "amounts go with a comma";

  // The skip comes after the engine's own validation, so a machine without xmllint still runs that
  // part.
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(Valido(sem->xml()));
  EXPECT_TRUE(Valido(com->xml()));
}

TEST(GovernaEscrita, RecolhimentoVersoesEItens) {
  auto sem = Escrever();
  const std::string x = sem->xml();
  EXPECT_EQ(Campo(x, "PerAlq"), "2,00");
  EXPECT_EQ(Campo(x, "FrmTrb"), "11");
  EXPECT_EQ(Campo(x, "TipRec"), "A");
  for (const char* tag : {"RegRec", "FrmRec", "AnoCpt", "MesCpt", "EstServ", "MunSvc", "DesOtrRtn"})
    EXPECT_EQ(Campo(x, tag), "(ausente)") << tag;
  // The two version fields are joined so that one comparison covers both. The pair is "13" without
  // a regime and "45" with one, as checked further down.
  EXPECT_EQ(Campo(x, "VrsArq") + Campo(x, "VrsImp"), "13");
  // Governa's schema: without a regime, the taxation form and the kind of collection and no date; the
  // transfer always; an item's sequence, description and value, with no quantity: what the item charges
  // (1.5 × 3.00), so the items still add up to the service.
  EXPECT_EQ(Campo(x, "DatEmsRps"), "(ausente)");
  EXPECT_EQ(Campo(x, "VlrRep"), "0,00");
  EXPECT_TRUE(Tem(x, "<tsSeqItem>1</tsSeqItem>") && Tem(x, "<tsSeqItem>2</tsSeqItem>") && Tem(x, "<tsSeqItem>3</tsSeqItem>"));
  // The field named for the unit value carries the item's total: 2 at 10.00 is written as 20,00.
  EXPECT_TRUE(Tem(x, "<tsSeqItem>1</tsSeqItem><tsDesSvc>Suporte</tsDesSvc><tsVlrUnt>20,00</tsVlrUnt>"));
  EXPECT_TRUE(Tem(x, "<tsSeqItem>2</tsSeqItem><tsDesSvc>Troca de pecas</tsDesSvc><tsVlrUnt>4,50</tsVlrUnt>"));

  // A collection regime: the competence and the place of service, the taker's when the service names none.
  auto com = Escrever([](TNFSe& n) {
    n.RegRec = regMovimento;
    n.FrmRec = frmNormal;
    n.Competencia = "01/04/2024";
    // Moves the provider to a third town. MunSvc must still be the taker's 3106200, which shows
    // that the provider's address is not the fallback.
    n.PrestadorServico.Endereco.CodigoMunicipio = "3104007";
  });
  const std::string y = com->xml();
  EXPECT_EQ(Campo(y, "FrmTrb"), "(ausente)");
  // "01/04/2024" is read day first, hence month 04. Read month first it would have given 01.
  EXPECT_EQ(Campo(y, "AnoCpt") + "/" + Campo(y, "MesCpt"), "2024/04");
  EXPECT_EQ(Campo(y, "EstServ") + " " + Campo(y, "MunSvc"), "MG 3106200");
  // The issue time of 14:30 is dropped and the date is written as eight digits without separators.
  EXPECT_EQ(Campo(y, "DatEmsRps"), "20240510");
  EXPECT_EQ(Campo(y, "DesOtrRtn"), "Taxa");
  EXPECT_EQ(Campo(y, "VrsArq") + Campo(y, "VrsImp"), "45");
  // A competence that reads as no date takes the month.
  auto semData = Escrever([](TNFSe& n) {
    n.RegRec = regMovimento;
    n.Competencia = "abril";
  });
  // The fallback is the month of the issue date, 10 May 2024.
  EXPECT_EQ(Campo(semData->xml(), "AnoCpt") + "/" + Campo(semData->xml(), "MesCpt"), "2024/05");
}

TEST(GovernaEscrita, PrefixosDosGruposEDosCampos) {
  // The writer is set up by hand here because Escrever fixes the prefixes to "tc" and "ts".
  // Distinct values show that Prefixo4 goes before groups and Prefixo3 before fields.
  auto e = std::make_unique<Escrita>();
  Rica(*e->nfse);
  e->w->SetLayOutXML(loGoverna);
  e->c().Provedor = proGoverna;
  e->c().Prefixo4 = "g:";
  e->c().Prefixo3 = "c:";
  e->Gerar();
  const std::string x = e->xml();
  // Calling rfind with position 0 can only match at the very start, so this is a "begins with"
  // test.
  EXPECT_EQ(x.rfind("<g:LoteRps><c:CodCadBic>11223</c:CodCadBic>", 0), 0u) << x;
  EXPECT_TRUE(Tem(x, "<g:Rps><g:InfRps><c:NumRps>41</c:NumRps>"));
  EXPECT_TRUE(Tem(x, "<g:ItensRps><g:ItemRps><c:SeqItem>1</c:SeqItem>"));
  EXPECT_TRUE(Tem(x, "</c:VlrUnt></g:ItemRps>"));
  EXPECT_TRUE(Tem(x, "</g:ItensRps></g:InfRps></g:Rps></g:LoteRps>"));
}

TEST(GovernaEscrita, LoteLidoDeVoltaPeloLeitorDeRps) {
  auto e = Escrever();
  // The batch was written with prefixes and the fragment below has none. The reader has to find
  // its keys in both forms.
  auto l = Ler(e->xml(), proGoverna);
  ASSERT_TRUE(l.lido);
  EXPECT_EQ(l.nfse->Prestador.InscricaoMunicipal, "11223");
  EXPECT_EQ(l.nfse->Prestador.ChaveAcesso, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  EXPECT_EQ(l.nfse->IdentificacaoRps.Numero, "41");
  EXPECT_EQ(l.nfse->CodigoVerificacao, "X9Y8Z7");
  // Reading stamps the current date without the time, so the comparison does not depend on the
  // second at which the test runs.
  EXPECT_DOUBLE_EQ(l.nfse->dhRecebimento, dfe::DatePart(dfe::Agora()));
  // The RPS reader reads only the keys: values, taker and items are not carried back.
  EXPECT_TRUE(l.nfse->Tomador.RazaoSocial.empty());
  EXPECT_EQ(l.nfse->Servico.ItemServico.Count(), 0);

  auto semRps = Ler("<LoteRps><CodCadBic>1</CodCadBic><ChvAcs>K</ChvAcs></LoteRps><Rps_/>", proGoverna);
  // Without an RPS group the read reports failure, yet the batch's keys have already been stored
  // in the note. Only the flag and the unset receipt date show the difference, so a caller must
  // look at the result.
  EXPECT_FALSE(semRps.lido);
  EXPECT_EQ(semRps.nfse->Prestador.InscricaoMunicipal, "1");
  EXPECT_EQ(semRps.nfse->Prestador.ChaveAcesso, "K");
  EXPECT_DOUBLE_EQ(semRps.nfse->dhRecebimento, 0);
}

TEST(GovernaLeitura, NotaDaAmostraComum) {
  auto l = Ler(Amostra("governa-nfse.xml"), proGoverna);
  ASSERT_TRUE(l.lido);
  const TNFSe& n = *l.nfse;
  EXPECT_EQ(n.Numero, "3301");
  EXPECT_EQ(n.IdentificacaoRps.Numero, "41");
  EXPECT_EQ(n.CodigoVerificacao, "X9Y8Z7");
  EXPECT_EQ(n.Prestador.ChaveAcesso, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  EXPECT_EQ(n.PrestadorServico.RazaoSocial, "Prestadora de Servicos Ltda");
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
  EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "Contagem");
  // The sample gives the town by name, and the reader does not look up a code for it.
  EXPECT_TRUE(n.PrestadorServico.Endereco.CodigoMunicipio.empty());
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199");
  EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Belo Horizonte");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDate(2024, 5, 10));
  EXPECT_EQ(n.Competencia, "2024-05-10");
  EXPECT_EQ(n.TipoRecolhimento, "A");
  // The rich note holds this same code in CodigoTributacaoMunicipio, while reading puts it in
  // CodigoCnae. Code that reads a note and writes it again cannot count on the field being the
  // same.
  EXPECT_EQ(n.Servico.CodigoCnae, "0107");
  EXPECT_EQ(n.Servico.Descricao, "Suporte tecnico");
  EXPECT_EQ(n.OutrasInformacoes, "Nota de teste");
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorServicos, C("24.50"));
  EXPECT_EQ(v.ValorPis, C("0.16"));
  EXPECT_EQ(v.ValorCofins, C("0.74"));
  EXPECT_EQ(v.ValorIr, C("0.37"));
  ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
  EXPECT_EQ(n.Servico.ItemServico.Items(0).ValorTotal, C("20.00"));
  EXPECT_EQ(n.Servico.ItemServico.Items(1).Quantidade, C("1.5"));
  EXPECT_EQ(n.Servico.ItemServico.Items(1).ValorTotal, C("4.50"));
  // The net value equals the service value, 20.00 + 4.50. The 0.16, 0.74 and 0.37 withheld are not
  // subtracted from it.
  EXPECT_EQ(v.ValorLiquidoNfse, C("24.50"));
  EXPECT_DOUBLE_EQ(n.dhRecebimento, dfe::DatePart(dfe::Agora()));
}

TEST(GovernaLeitura, SemNotaValoresDoSistemaEErros) {
  // Neither the reply group nor the note: read, with the keys empty.
  {
    Leitura l;
    // A value set beforehand proves that the reader overwrites the number with an empty one and
    // does not merely leave it alone.
    l.nfse->Numero = "antes";
    l.leitor->Leitor.Arquivo = "<NumNot_/>";
    l.leitor->Provedor = proGoverna;
    l.leitor->LayoutXML = loGoverna;
    // The layout's own reading method is called directly, so this covers its behaviour when
    // nothing matches, apart from the entry point the other cases use.
    EXPECT_TRUE(l.leitor->LerNFSe_Governa());
    EXPECT_TRUE(l.nfse->Numero.empty());
  }
  // The closing tag is left off so that each case can append its items. The amounts are all
  // present, which leaves the part a case adds or changes as the only thing that can fail.
  const std::string nota = "<Nfse><VlrUnt>3</VlrUnt><VlrPIS>0</VlrPIS><VlrCofins>0</VlrCofins><VlrINSS>0</VlrINSS>"
                           "<VlrIR>0</VlrIR><DtemiNfse>2024-05-10</DtemiNfse>";
  // The product of the values as read, rounded once.
  {
    auto l = Ler(nota + "<ItemNfse><QdeSvc>0,33333</QdeSvc><VlrUnt>3</VlrUnt></ItemNfse></Nfse>", proGoverna);
    ASSERT_EQ(l.nfse->Servico.ItemServico.Count(), 1);
    // The stored quantity keeps four decimals, but the total is taken from the text's full value:
    // 0.33333 × 3 = 0.99999, which rounds to 1.0000. Multiplying the stored 0.3333 would give
    // 0.9999.
    EXPECT_EQ(l.nfse->Servico.ItemServico.Items(0).Quantidade, C("0.3333"));
    EXPECT_EQ(l.nfse->Servico.ItemServico.Items(0).ValorTotal, C("1.0000"));
  }
  // An item without its quantity, or an amount in another format, stops the reading.
  Leitura l;
  // The reader is driven by hand because the note must still be reachable after the exception. Ler
  // would throw before returning it.
  l.leitor->Leitor.Arquivo = nota + "<ItemNfse><QdeSvc>1</QdeSvc><VlrUnt>2</VlrUnt></ItemNfse><ItemNfse><VlrUnt>1</VlrUnt>"
                                    "</ItemNfse></Nfse>";
  l.leitor->Provedor = proGoverna;
  EXPECT_THROW(l.leitor->LerXml(), dfe::EConversao);
  EXPECT_EQ(l.nfse->Servico.ItemServico.Count(), 2) << "the items before it stay; the failing one was added";
  // In turn: a dot as decimal mark, a thousands separator, an empty value and two commas. The only
  // accepted form is digits with a single decimal comma.
  for (const char* valor : {"24.50", "1.234,50", "", "1,2,3"}) {
    std::string t = nota + "</Nfse>";
    // The ten characters replaced are the note's own VlrUnt with its value and the start of the
    // closing tag. No item is present, so the failure comes from the note's amount.
    t.replace(t.find("<VlrUnt>3<"), 10, std::string("<VlrUnt>") + valor + "<");
    EXPECT_THROW(Ler(t, proGoverna), dfe::EConversao) << valor;
  }
}

}  // namespace classic_governa_test
