// The CONAM system: its RPS record written from a rich note and checked against the system's field list,
// read back by this engine's reader, and the note of its query read from the sample both engines share.

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NFSeW_CONAM.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "nfse/classic/tests/LeitorDeTeste.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace classic_conam_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;
using classic_leitor_test::Amostra;
using classic_leitor_test::Ler;
using classic_leitor_test::Leitura;

namespace {

// Built from the configured folder of parameter files, so the golden files are found in its
// sibling folder "golden". The trailing slash lets a file name be appended directly.
const std::string kGolden = std::string(NFSE_ARQINI) + "/../golden/";
// The one schema both validators use below: the engine's own ValidarLote and the external xmllint.
const std::string kSchema = std::string(NFSE_SCHEMAS) + "/conam/reg20item.xsd";

// The parse result is dereferenced without a check, so the text must be a well-formed amount with
// a dot as its decimal separator, such as "6.50".
Currency C(const char* texto) { return *Currency::Parse(texto); }

// A note with a deduction and its reason, withheld PIS and IR, two copies by e-mail and the service
// rendered at the provider's address.
void Rica(TNFSe& n) {
  n.IdentificacaoRps.Numero = "41";
  // The series is left empty on purpose: the record must then carry "001", which CasosDoLayout
  // checks. The read-back test sets a series of its own.
  n.IdentificacaoRps.Serie = "";
  n.DataEmissaoRps = dfe::EncodeDate(2021, 3, 4);
  // Makes the record describe the place of service from the provider's address below, as the
  // MunLocPre check shows.
  n.LogradouLocalPrestacaoServico = llpPrestador;
  TEndereco& p = n.PrestadorServico.Endereco;
  p.TipoLogradouro = "RUA";
  p.Endereco = "Rua XV de Novembro";
  p.Numero = "100";
  p.Bairro = "Centro";
  // Mixed case and an apostrophe in one name: the record must hold "SANTA BARBARA D OESTE", with
  // the apostrophe turned into a space.
  p.xMunicipio = "Santa Barbara d'Oeste";
  p.UF = "SP";
  p.CEP = "13450-000";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "44.555.666/0001-99";
  t.IdentificacaoTomador.InscricaoMunicipal = "778899";
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.TipoLogradouro = "AV";
  t.Endereco.Endereco = "Avenida Ana Costa";
  t.Endereco.Numero = "300";
  t.Endereco.Complemento = "Bloco B";
  t.Endereco.Bairro = "Gonzaga";
  t.Endereco.xMunicipio = "Santos";
  t.Endereco.UF = "SP";
  t.Endereco.CEP = "11060-000";
  t.Contato.Telefone = "(11) 3456-7890";
  t.Contato.Email = "compras@tomadora.com.br";
  // The copies follow the taker's own address in the record: Contato.Email becomes Email1, and
  // these two become Email2 and Email3 in the order they are added.
  n.email.New().emailCC = "fiscal@tomadora.com.br";
  n.email.New().emailCC = "contador@tomadora.com.br";
  n.Servico.ItemListaServico = "01.07";
  // The ";" here and in the deduction's reason must leave as "|", so both texts carry one.
  n.Servico.Discriminacao = "Suporte;Instalacao";
  TValores& v = n.Servico.Valores;
  v.IssRetido = stNormal;
  v.ValorServicos = C("1000.00");
  v.ValorDeducoes = C("100.00");
  v.JustificativaDeducao = "Material;aplicado";
  // The amounts agree with each other: 1000.00 less 100.00 of deductions is 900.00, and 5% of that
  // is the 45.00 of tax.
  v.BaseCalculo = C("900.00");
  v.Aliquota = 5;
  v.ValorIss = C("45.00");
  // Rate and value are filled for PIS and IR alone, so the record's Reg30 group has two items that
  // add up to 6.50 + 15.00 = 21.50.
  v.AliquotaPis = C("0.65");
  v.ValorPis = C("6.50");
  v.AliquotaIr = C("1.50");
  v.ValorIr = C("15.00");
}

// The cast is unchecked. It holds only for an Escrita made for proCONAM, whose writer is the class
// that has the Reg30 counters.
TNFSeW_CONAM& Conam(Escrita& e) { return static_cast<TNFSeW_CONAM&>(e.c()); }

// Starts from Rica and hands the adjustment to the shared helper; the cases below count on its
// changes winning over Rica's values. The parameter is a plain function pointer, so a lambda
// passed here cannot capture anything.
std::unique_ptr<Escrita> Escrever(void (*ajuste)(TNFSe&) = nullptr) {
  return classic_escrita_municipal_test::Escrever(proCONAM, Rica, ajuste);
}

}  // namespace

// Compares the record byte for byte with the golden file, then validates it twice: with the
// engine's own batch validation and, where installed, with xmllint.
TEST(ConamEscrita, RegistroRicoIgualAoGoldenEValidoNoSchema) {
  auto e = Escrever();
  EXPECT_EQ(Tracos(proCONAM).layout, loCONAM);
  const std::string arquivo = kGolden + "conam-rps.xml";
  // With the variable set, the golden file is rewritten from the present output before it is read,
  // so the comparison below then matches by construction. The temporary stream is closed at the
  // end of this statement, which lets the next line read the complete file.
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << e->xml();
  // A golden file that cannot be read compares as "(ausente)", so it fails the test with a visible
  // marker.
  EXPECT_EQ(e->xml(), qv::text::LeArquivo(arquivo).value_or("(ausente)"));
  EXPECT_TRUE(e->ok) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  // The writer counts the Reg30 items and sums their values while generating: PIS 6.50 and IR
  // 15.00 give 2 and 21.5.
  EXPECT_EQ(Conam(*e).QtdReg30, 2);
  EXPECT_DOUBLE_EQ(Conam(*e).ValReg30, 21.5);
  EXPECT_TRUE(e->nfse->InfID.ID.empty()) << "the layout leaves the id alone";

  const ssltest::Certificado& cert = ssltest::Padrao();
  TMotorNFSeClassico c;
  c.Configuracoes().Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  c.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  c.Configuracoes().Certificados().SetDadosPFX(cert.pfx);
  c.Configuracoes().Certificados().SetSenha(cert.senha);
  // The golden record has the service at the provider. This second one has it at the taker, where
  // LogLocPre is left out, so the schema is tried on both shapes.
  auto tomador = Escrever([](TNFSe& n) { n.LogradouLocalPrestacaoServico = llpTomador; });
  // ValidarLote reports a schema error by throwing; the record is printed with the failure because
  // the exception alone does not show it.
  for (auto* x : {e.get(), tomador.get()}) EXPECT_NO_THROW(c.NotasFiscais().ValidarLote(x->xml(), kSchema)) << x->xml();
  // Skipping returns from the test here, so it has to come after the engine's validation, which
  // needs no external tool.
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "sem xmllint";
  // The process id keeps test runs going on at the same time from writing over each other's file.
  const std::string xml = ssltest::PastaTemp() + "/conam-" + std::to_string(::getpid()) + ".xml";
  std::ofstream(xml, std::ios::binary) << e->xml();
  // An exit status of 0 means the record is valid. The option --nonet keeps the tool from fetching
  // anything over the network.
  EXPECT_EQ(std::system(("xmllint --noout --nonet --schema " + kSchema + " " + xml + " >/dev/null 2>&1").c_str()), 0);
  std::filesystem::remove(xml);
}

// Pins how single fields are written, first for the note as Rica fills it and then for one with
// the opposite choices.
TEST(ConamEscrita, CasosDoLayout) {
  auto e = Escrever();
  const std::string x = e->xml();
  EXPECT_EQ(Entre(x, "SerRps"), "001");
  EXPECT_EQ(Entre(x, "TipoNFS"), "RPS");
  EXPECT_EQ(Entre(x, "RetFonte"), "NAO");
  EXPECT_EQ(Entre(x, "AlqIss"), "5,00");
  EXPECT_EQ(Entre(x, "CpfCnpTom"), "44555666000199");
  // Rica's "(11) 3456-7890" loses its area code and punctuation, leaving the eight digits of the
  // number.
  EXPECT_EQ(Entre(x, "Telefone"), "34567890");
  EXPECT_EQ(Entre(x, "MunLocPre"), "SANTA BARBARA D OESTE");
  EXPECT_EQ(Entre(x, "DiscrSrv") + " " + Entre(x, "DiscrDed"), "Suporte|Instalacao Material|aplicado");
  EXPECT_TRUE(Tem(x, "<Email1>compras@tomadora.com.br</Email1><Email2>fiscal@tomadora.com.br</Email2>"
                     "<Email3>contador@tomadora.com.br</Email3>"));

  // These changes touch separate fields, so one record can show them all: coupon instead of RPS,
  // tax substitution, no deduction, no telephone, a document that is not a number, and the service
  // at the taker.
  auto outro = Escrever([](TNFSe& n) {
    n.IdentificacaoRps.Tipo = trCupom;
    n.Servico.Valores.IssRetido = stSubstituicao;
    n.Servico.Valores.ValorDeducoes = Currency();
    n.Tomador.Contato.Telefone.clear();
    // A document with no digits in it is not emptied: the word is kept and written in upper case.
    n.Tomador.IdentificacaoTomador.CpfCnpj = "Consumidor";
    n.LogradouLocalPrestacaoServico = llpTomador;
  });
  const std::string y = outro->xml();
  EXPECT_EQ(Entre(y, "TipoNFS"), "RPC");
  EXPECT_EQ(Entre(y, "RetFonte"), "SIM");
  // A zero deduction is still written, as "0,00", and not left out.
  EXPECT_EQ(Entre(y, "VlDed"), "0,00");
  EXPECT_EQ(Entre(y, "Telefone"), "");
  EXPECT_EQ(Entre(y, "CpfCnpTom"), "CONSUMIDOR");
  // With the service at the taker, these elements carry the provider's city instead of Rica's
  // Santos. Both cities are in SP, so the city's name is what tells them apart.
  EXPECT_EQ(Entre(y, "MunTom") + "/" + Entre(y, "SiglaUFTom"), "SANTA BARBARA D OESTE/SP");
  EXPECT_EQ(Entre(y, "LogLocPre"), "(ausente)");
  EXPECT_TRUE(outro->ok) << testing::PrintToString(outro->c().Gerador.ListaDeAlertas);
}

TEST(ConamEscrita, Reg30SoComAliquotasEContadoresDaUltimaEscrita) {
  // The IR rate is cleared but its value of 15.00 stays in the note, which shows that the rate
  // decides whether a tax gets an item. PIS alone remains: one item, 6.50.
  auto e = Escrever([](TNFSe& n) { n.Servico.Valores.AliquotaIr = Currency(); });
  EXPECT_EQ(Conam(*e).QtdReg30, 1);
  EXPECT_DOUBLE_EQ(Conam(*e).ValReg30, 6.5);
  EXPECT_TRUE(Tem(e->xml(), "<Reg30><Reg30Item><TributoSigla>PIS</TributoSigla><TributoAliquota>0,65</TributoAliquota>"
                            "<TributoValor>6,50</TributoValor></Reg30Item></Reg30>"));
  // With the last rate gone, the same writer generates again. Reusing it is the point: a new one
  // would have no earlier counters to keep.
  e->nfse->Servico.Valores.AliquotaPis = Currency();
  e->Gerar();
  EXPECT_FALSE(Tem(e->xml(), "Reg30"));
  EXPECT_EQ(Conam(*e).QtdReg30, 1) << "a write without the group keeps the counters";
}

TEST(ConamEscrita, EscritoELidoDeVolta) {
  // A series that is not empty makes the identifier read back, number plus series, easy to
  // recognise: "41" and "U" give "41U".
  auto e = Escrever([](TNFSe& n) { n.IdentificacaoRps.Serie = "U"; });
  // The record travels inside the system's answer, which adds the note's own fields.
  const std::string resposta = "<Reg20>" + e->xml() + "</Reg20>";
  std::string comRps = resposta;
  // The record has no DtEmiRps, which the reader requires, so it is inserted before NumRps;
  // replacing zero characters is a plain insertion. If NumRps were missing, find would give npos
  // and replace would throw.
  comRps.replace(comRps.find("<NumRps>"), 0, "<DtEmiRps>04/03/2021</DtEmiRps>");
  auto l = Ler(comRps, proCONAM);
  ASSERT_TRUE(l.lido);
  const TNFSe& a = *e->nfse;
  const TNFSe& b = *l.nfse;
  EXPECT_EQ(b.IdentificacaoRps.Numero, a.IdentificacaoRps.Numero);
  EXPECT_EQ(b.IdentificacaoRps.Serie, "U");
  EXPECT_EQ(b.InfID.ID, "41U");
  EXPECT_DOUBLE_EQ(b.DataEmissao, a.DataEmissaoRps) << "the record's date is the note's";
  EXPECT_EQ(b.Competencia, "03/2021");
  EXPECT_EQ(b.Tomador.RazaoSocial, a.Tomador.RazaoSocial);
  EXPECT_EQ(b.Tomador.Endereco.Endereco, a.Tomador.Endereco.Endereco);
  EXPECT_EQ(b.Tomador.Endereco.Complemento, a.Tomador.Endereco.Complemento);
  EXPECT_EQ(b.Servico.ItemListaServico, a.Servico.ItemListaServico);
  const TValores& va = a.Servico.Valores;
  const TValores& vb = b.Servico.Valores;
  // Goes through the amounts by member pointer, so a field added to this list is compared between
  // the written note and the one read.
  for (auto campo : {&TValores::ValorServicos, &TValores::ValorDeducoes, &TValores::BaseCalculo, &TValores::ValorIss,
                     &TValores::AliquotaPis, &TValores::ValorPis, &TValores::AliquotaIr, &TValores::ValorIr})
    EXPECT_EQ(vb.*campo, va.*campo);
  EXPECT_DOUBLE_EQ(vb.Aliquota, va.Aliquota);
  EXPECT_EQ(vb.IssRetido, stNormal);
  // What goes out changed: upper-case city, document digits, the marker for ";", the postal code's digits;
  // the taker's document element has another name in the record than in the note.
  EXPECT_EQ(b.Tomador.Endereco.xMunicipio, "SANTOS");
  EXPECT_EQ(b.Tomador.Endereco.CEP, "11060000");
  EXPECT_EQ(b.Servico.Discriminacao, "Suporte|Instalacao");
  EXPECT_TRUE(b.Tomador.IdentificacaoTomador.CpfCnpj.empty()) << "CpfCnpTom is not the note's CpfCnpjTom";
}

// Reads a complete answer with tax withheld, unlike Rica's note, and follows where the reader puts
// the withheld amount.
TEST(ConamLeitura, NotaDaAmostraComum) {
  auto l = Ler(Amostra("conam-nfse.xml"), proCONAM);
  ASSERT_TRUE(l.lido);
  const TNFSe& n = *l.nfse;
  EXPECT_EQ(n.Numero, "1517");
  EXPECT_EQ(n.SeriePrestacao, "U");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDate(2021, 3, 5));
  EXPECT_EQ(n.Competencia, "03/2021");
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDate(2021, 3, 4));
  EXPECT_DOUBLE_EQ(n.dhRecebimento, dfe::EncodeDateTime(2021, 3, 5, 10, 20, 30));
  EXPECT_EQ(n.InfID.ID, "0012U");
  EXPECT_EQ(n.CodigoVerificacao, "QW12ER34");
  EXPECT_EQ(n.OptanteSimplesNacional, snSim);
  EXPECT_DOUBLE_EQ(n.DataOptanteSimplesNacional, 0) << "an empty date mask is no date";
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
  EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "SANTOS");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
  EXPECT_EQ(n.Servico.ItemListaServico, "01.07");
  // Checked just for being filled, so the wording of the service's description may change without
  // breaking the test.
  EXPECT_FALSE(n.Servico.xItemListaServico.empty());
  EXPECT_EQ(n.Situacao, "Normal");
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.IssRetido, stRetencao);
  // Withheld tax goes to ValorIssRetido and leaves the service's ValorIss at zero, while the
  // note's totals still show the 50.00 as ValorIss. The case in SemRegistroEDatas shows the
  // opposite.
  EXPECT_EQ(v.ValorIssRetido, C("50.00"));
  EXPECT_EQ(v.ValorIss, Currency());
  EXPECT_EQ(n.ValoresNfse.ValorIss, C("50.00"));
  EXPECT_EQ(v.ValorLiquidoNfse, C("950.00"));
  EXPECT_EQ(n.ValoresNfse.ValorLiquidoNfse, C("950.00"));
  // The lower-case acronym is not the system's: the first PIS stays.
  EXPECT_EQ(v.AliquotaPis, C("0.65"));
  EXPECT_EQ(v.ValorPis, C("6.50"));
  EXPECT_EQ(v.ValorIr, C("15.00"));
}

TEST(ConamLeitura, SemRegistroEDatas) {
  {
    // Calls the reader directly on a note that already has a number. Finding no record still
    // counts as success, and the note keeps what it had.
    Leitura l;
    l.nfse->Numero = "antes";
    l.leitor->Leitor.Arquivo = "<Outro/>";
    EXPECT_TRUE(l.leitor->LerNFSe_CONAM());
    EXPECT_EQ(l.nfse->Numero, "antes");
  }
  // The item is left open on purpose: each case adds its own dates and the closing tag.
  const std::string base = "<Reg20Item><VlNFS>1000,00</VlNFS><VlIss>50,00</VlIss><VlIssRet>0</VlIssRet>";
  {
    // A withheld value of 0 means normal taxation: the 50.00 goes to ValorIss and the net value
    // stays at the full 1000.00.
    auto l = Ler(base + "<DtEmiRps>04/03/2021</DtEmiRps><DtHrGerNf>nada</DtHrGerNf></Reg20Item>", proCONAM);
    ASSERT_TRUE(l.lido);
    EXPECT_EQ(l.nfse->Servico.Valores.IssRetido, stNormal);
    EXPECT_EQ(l.nfse->Servico.Valores.ValorIss, C("50.00"));
    EXPECT_EQ(l.nfse->Servico.Valores.ValorLiquidoNfse, C("1000.00"));
    // The current time cannot be compared exactly, so a fixed date in the past serves as the lower
    // bound.
    EXPECT_GT(l.nfse->dhRecebimento, dfe::EncodeDate(2024, 1, 1)) << "a generation time that is no date is now";
  }
  // The RPS date is required; a malformed issue date stops the reading too.
  EXPECT_THROW(Ler(base + "</Reg20Item>", proCONAM), dfe::EConversao);
  // February has no 31st. The RPS date is valid here, so the exception can come only from DtEmi.
  EXPECT_THROW(Ler(base + "<DtEmi>31/02/2021</DtEmi><DtEmiRps>04/03/2021</DtEmiRps></Reg20Item>", proCONAM),
               dfe::EConversao);
}

}  // namespace classic_conam_test
