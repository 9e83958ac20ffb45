// ISSDSF's RPS and its requests: the fixed-width text whose SHA-1 the RPS carries, the RPS written from its
// table (valid against the layout's schema) and read back, the batch header's dates and totals, the replies
// read (messages, alerts, missing elements); then, on HTTPS against the local service, which composes each
// RPS's text again, ISSDSF's synchronous batch and Siat's asynchronous one sent, queried and cancelled.
#include "nfse/provider/proprio/ISSDSF.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeISSDSF.h"
#include "standins/FakeISSSaoPaulo.h"
#include "standins/FakeNFSe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace issdsf_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Both paths hang on the QV_PROPRIO_DATA macro, which the build has to define. kEsquemas is the
// root handed to the component as its schema path, while kPastaEsquema goes down to ISSDSF version
// 1.00 for the checks that name a schema file directly.
const std::string kEsquemas = std::string(QV_PROPRIO_DATA) + "/schemas";
const std::string kPastaEsquema = kEsquemas + "/ISSDSF/1.00";

// Base note shared by the tests, returned by value so each caller changes its own copy. Documents,
// CEP and telephones carry punctuation and the names carry & and <, so the expected texts also
// prove the stripping and the escaping. Changing a value here moves the fixed-width text, the full
// expected RPS and the batch totals checked further down.
TNFSe NotaDsf(const std::string& rps = "15", const std::string& serie = "A") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = serie;
  // Both dates get the same instant. The signed text and DataEmissaoRPS show 10 June 2024, and the
  // batch header test later moves DataEmissao alone to get two different ends of the period.
  n.DataEmissao = n.DataEmissaoRps = dfe::EncodeDateTime(2024, 6, 10, 14, 30, 0);
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  n.Prestador.RazaoSocial = "Prestadora & Cia";
  n.Prestador.Endereco.xMunicipio = "Campinas";
  n.Prestador.Endereco.CodigoMunicipio = "3509502";
  n.Prestador.Contato.Telefone = "(19) 3232-4545";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  n.Tomador.RazaoSocial = "Tomador <Ltda>";
  n.Tomador.IdentificacaoTomador.InscricaoMunicipal = "998877";
  n.Tomador.Contato.Email = "tomador@exemplo.com.br";
  n.Tomador.Endereco.Endereco = "Rua A";
  n.Tomador.Endereco.Numero = "10";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.CodigoMunicipio = "3509502";
  n.Tomador.Endereco.xMunicipio = "Campinas";
  n.Tomador.Endereco.CEP = "13015-000";
  n.Tomador.Contato.Telefone = "19 98765-4321";
  n.Servico.CodigoCnae = "4120400";
  n.Servico.CodigoMunicipio = "3509502";
  n.Servico.Tributacao = ttTributavel;
  n.Servico.Operacao = toSemDeducao;
  n.OutrasInformacoes = "Obra & reforma";
  auto& v = n.Servico.Valores;
  // The service amount equals the total of the single item below, 1 x 1000. The two have to agree
  // for a batch to pass the local service, because the written RPS carries item totals and no
  // separate service amount.
  v.ValorServicos = Currency::FromInt(1000);
  v.Aliquota = 5;
  v.IssRetido = stNormal;
  auto& i = n.Servico.ItemServico.New();
  i.Descricao = "Reforma";
  i.Quantidade = 1;
  i.ValorUnitario = i.ValorTotal = Currency::FromInt(1000);
  return n;
}

// Writer and reader bench without a network: a component, the ISSDSF provider obtained for it, and
// helpers that write, read and validate one RPS. comp is declared before prov, so it is destroyed
// after it and outlives the provider built upon it.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  std::shared_ptr<TNFSeXProvider> prov;
  Escrita() {
    proprias::RegistrarUnidadesProprias();
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    // The units must be registered before the manager is asked for a provider, hence the call at
    // the top of the constructor. The cast leaves prov null when the manager returns nothing or
    // another type. The first test asserts on that, and the methods below dereference prov without
    // checking.
    prov = std::dynamic_pointer_cast<TNFSeXProvider>(TNFSeXProviderManager::GetProvider(comp, proISSDSF, ve100));
  }
  // Returns the XML first and the alerts second. The version is set on the writer before GerarXml
  // because it decides which elements come out: CodigoServico appears at ve101 and not at ve100.
  // The note is taken by non-const reference, so callers pass a named one.
  std::pair<std::string, std::string> Escrever(TNFSe& n, TVersaoNFSe versao = ve100) {
    TNFSeW_ISSDSF w(*prov, n);
    w.VersaoNFSe = versao;
    w.GerarXml();
    return proprio_teste::XmlEAlertas(w);
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::Lido<TNFSeR_ISSDSF>(*prov, xml); }
  // The RPS inside a batch of one, against the layout's schema: the engine's validator and xmllint.
  bool Valido(const std::string& rps, std::string& msg) {
    // The header around the RPS is fixed and its totals do not follow the note under test. That is
    // enough for a schema, which checks names, order and formats and not sums. A change to the
    // header layout has to be repeated here by hand.
    const std::string lote =
        std::string("<ns1:ReqEnvioLoteRPS xmlns:ns1=\"") + kNameSpaceLoteISSDSF + "\"><Cabecalho><CodCidade>6291"
        "</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><RazaoSocialRemetente>P</RazaoSocialRemetente>"
        "<transacao>false</transacao><dtInicio>2024-06-10</dtInicio><dtFim>2024-06-10</dtFim><QtdRPS>1</QtdRPS>"
        "<ValorTotalServicos>1000</ValorTotalServicos><ValorTotalDeducoes>0</ValorTotalDeducoes><Versao>1</Versao>"
        "<MetodoEnvio>WS</MetodoEnvio></Cabecalho><Lote Id=\"Lote_1\">" + rps + "</Lote></ns1:ReqEnvioLoteRPS>";
    const std::string esquema = kPastaEsquema + "/ReqEnvioLoteRPS.xsd";
    // Two validators judge the same text and a disagreement is itself a test failure, whatever the
    // caller expects. The result is true only when both accept, so a caller expecting a refusal
    // also needs the two to agree on it.
    const bool motor = comp.SSL().Validar(lote, esquema, msg);
    const bool xmllint = proprio_teste::XmllintAceita(lote, esquema);
    EXPECT_EQ(motor, xmllint) << msg;
    return motor && xmllint;
  }
};

// Computes the digest straight from OpenSSL over exactly the bytes given, with no charset
// conversion. That makes it an independent yardstick for DigestoAssinaturaISSDSF, which converts
// the text before hashing.
std::string Sha1Hex(const std::string& bytes) {
  std::array<unsigned char, SHA_DIGEST_LENGTH> d{};
  SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d.data());
  return qv::text::Hex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

// Checks the fixed-width text by position. The base note is compared whole, then each case changes
// one thing and looks only at the slice it should affect, plus the total length.
TEST(AssinaturaISSDSF, SignedTextPieceByPiece) {
  Escrita e;
  ASSERT_NE(e.prov, nullptr);
  TNFSe n = NotaDsf();
  const std::string t = TextoAssinaturaRpsISSDSF(*e.prov, n);
  // The pieces and their widths: registration 11, series 5, RPS number 12, date 8, taxation 2,
  // situation 1, retention 1, net amount 15, deductions 15, activity 10, taker's document 14,
  // which add up to 94. Amounts are in cents, so 1000.00 gives 100000 filled with zeros on the
  // left. CNAE 4120400 is first filled on the right to nine digits, 412040000, and then gets one
  // zero in front.
  EXPECT_EQ(t, "00000012345" "A    " "000000000015" "20240610" "T " "N" "N" "000000000100000" "000000000000000"
               "0412040000" "11444777000161");
  EXPECT_EQ(t.size(), 94u);
  // One variation of the base note. inicio and largura cut the slice to compare, counted from
  // zero, and tamanho is the expected length of the whole text, 94 unless the case says otherwise.
  // muda is a plain function pointer, so the lambdas in the table cannot capture anything.
  struct Caso {
    const char* nome;
    void (*muda)(TNFSe&);
    std::size_t inicio, largura;
    const char* peca;
    std::size_t tamanho = 94;
  };
  // Offsets follow the widths above: series at 11, taxation at 36, situation at 38, retention at
  // 39, amounts at 40 and 55, activity at 70, taker at 80. With deductions of 250 the first amount
  // is already net, 1000 - 250 = 750.00, written 75000. Substitution contributes no retention
  // letter, so everything after it moves one place left: the slice at 38 reads N and then the
  // first zero of the amount, and the length drops to 93.
  const Caso casos[] = {
      {"series empty: five blanks", [](TNFSe& m) { m.IdentificacaoRps.Serie.clear(); }, 11, 5, "     "},
      {"series longer than 5 cut", [](TNFSe& m) { m.IdentificacaoRps.Serie = "ABCDEFG"; }, 11, 5, "ABCDE"},
      {"deductions of 250", [](TNFSe& m) { m.Servico.Valores.ValorDeducoes = Currency::FromInt(250); }, 40, 30,
       "000000000075000" "000000000025000"},
      {"cancelled and retained", [](TNFSe& m) { m.StatusRps = srCancelado; m.Servico.Valores.IssRetido = stRetencao; },
       38, 2, "CS"},
      {"substitution: one piece shorter", [](TNFSe& m) { m.Servico.Valores.IssRetido = stSubstituicao; }, 38, 2, "N0",
       93},
      {"exempt taxation letter", [](TNFSe& m) { m.Servico.Tributacao = ttIsentaISS; }, 36, 2, "C "},
      {"CNAE longer than 9 cut", [](TNFSe& m) { m.Servico.CodigoCnae = "12345678901"; }, 70, 10, "0123456789"},
      {"taker 123", [](TNFSe& m) { m.Tomador.IdentificacaoTomador.CpfCnpj = "123"; }, 80, 14, "00000000000123"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TNFSe m = NotaDsf();
    k.muda(m);
    const std::string s = TextoAssinaturaRpsISSDSF(*e.prov, m);
    EXPECT_EQ(s.size(), k.tamanho) << s;
    EXPECT_EQ(s.substr(k.inicio, k.largura), k.peca) << s;
  }
  // The digest is of the Windows-1252 bytes, in lower-case hex.
  TNFSe m = NotaDsf();
  // An accented letter is needed to tell the charsets apart: é is one byte in Windows-1252 and two
  // in UTF-8. With plain ASCII both digests would be equal and the inequality below could not
  // hold.
  m.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12é";
  const std::string texto = TextoAssinaturaRpsISSDSF(*e.prov, m);
  EXPECT_EQ(DigestoAssinaturaISSDSF(texto), Sha1Hex(qv::text::Utf8ParaWindows1252(texto)));
  EXPECT_NE(DigestoAssinaturaISSDSF(texto), Sha1Hex(texto));
  // Batch totals drop the decimals when the amount is whole and otherwise carry two with a point,
  // so 1500 stays 1500 and 1500.5 becomes 1500.50. An empty amount is written as 0, not left
  // blank.
  EXPECT_EQ(proprio::TotalDoLote(Currency::FromInt(1500)), "1500");
  EXPECT_EQ(proprio::TotalDoLote(Currency::FromDouble(1500.5)), "1500.50");
  EXPECT_EQ(proprio::TotalDoLote(Currency()), "0");
}

// Compares one whole RPS character by character, validates it, runs small variations through the
// writer, and finally feeds written and hand-made documents to the reader.
TEST(EscritorISSDSF, RpsWrittenFromItsTableValidAndReadBack) {
  Escrita e;
  // The empty series is on purpose: the element SerieRPS then falls back to NF, while the signed
  // text keeps blanks. Both are checked below, and filling the signed text from the element would
  // change the digest.
  TNFSe n = NotaDsf("15", "");
  const auto [xml, alertas] = e.Escrever(n);
  // The literal fixes element order as well as content. Municipality 3509502 travels as 6291, and
  // empty elements such as TipoBairroTomador are still written. Of a telephone the last eight
  // digits are the number and what stands before them is the area code, so the taker's 19987654321
  // splits into 199 and 87654321.
  EXPECT_EQ(xml, "<RPS Id=\"Rps_15\"><Assinatura>" + DigestoAssinaturaISSDSF(TextoAssinaturaRpsISSDSF(*e.prov, n)) +
                     "</Assinatura><InscricaoMunicipalPrestador>12345</InscricaoMunicipalPrestador><RazaoSocialPrestador>"
                     "Prestadora &amp; Cia</RazaoSocialPrestador><TipoRPS>RPS</TipoRPS><SerieRPS>NF</SerieRPS><NumeroRPS>"
                     "15</NumeroRPS><DataEmissaoRPS>2024-06-10T14:30:00</DataEmissaoRPS><SituacaoRPS>N</SituacaoRPS>"
                     "<SeriePrestacao>99</SeriePrestacao><InscricaoMunicipalTomador>998877</InscricaoMunicipalTomador>"
                     "<CPFCNPJTomador>11444777000161</CPFCNPJTomador><RazaoSocialTomador>Tomador &lt;Ltda&gt;"
                     "</RazaoSocialTomador><TipoLogradouroTomador></TipoLogradouroTomador><LogradouroTomador>Rua A"
                     "</LogradouroTomador><NumeroEnderecoTomador>10</NumeroEnderecoTomador><TipoBairroTomador>"
                     "</TipoBairroTomador><BairroTomador>Centro</BairroTomador><CidadeTomador>6291</CidadeTomador>"
                     "<CidadeTomadorDescricao>Campinas</CidadeTomadorDescricao><CEPTomador>13015000</CEPTomador>"
                     "<EmailTomador>tomador@exemplo.com.br</EmailTomador><CodigoAtividade>412040000</CodigoAtividade><AliquotaAtividade>5"
                     "</AliquotaAtividade><TipoRecolhimento>A</TipoRecolhimento><MunicipioPrestacao>6291"
                     "</MunicipioPrestacao><MunicipioPrestacaoDescricao>Campinas</MunicipioPrestacaoDescricao>"
                     "<Operacao>A</Operacao><Tributacao>T</Tributacao><ValorPIS>0</ValorPIS><ValorCOFINS>0</ValorCOFINS>"
                     "<ValorINSS>0</ValorINSS><ValorIR>0</ValorIR><ValorCSLL>0</ValorCSLL><AliquotaPIS>0</AliquotaPIS>"
                     "<AliquotaCOFINS>0</AliquotaCOFINS><AliquotaINSS>0</AliquotaINSS><AliquotaIR>0</AliquotaIR>"
                     "<AliquotaCSLL>0</AliquotaCSLL><DescricaoRPS>Obra &amp; reforma</DescricaoRPS><DDDPrestador>19"
                     "</DDDPrestador><TelefonePrestador>32324545</TelefonePrestador><DDDTomador>199</DDDTomador>"
                     "<TelefoneTomador>87654321</TelefoneTomador><Itens><Item><DiscriminacaoServico>Reforma"
                     "</DiscriminacaoServico><Quantidade>1</Quantidade><ValorUnitario>1000</ValorUnitario><ValorTotal>"
                     "1000</ValorTotal><Tributavel>S</Tributavel></Item></Itens></RPS>");
  // The signed text carries five blanks where the element says "NF".
  EXPECT_EQ(TextoAssinaturaRpsISSDSF(*e.prov, n).substr(11, 5), "     ");
  std::string msg;
  EXPECT_TRUE(e.Valido(xml, msg)) << msg;
  std::string errado = xml;
  // Counter-check for the validation: with a required element taken out the same batch must be
  // refused. Without it, a validator that accepted everything would go unnoticed.
  qv::text::TrocaTodos(errado, "<TipoRecolhimento>A</TipoRecolhimento>", "");
  EXPECT_FALSE(e.Valido(errado, msg));

  // One variation of the written RPS: fragments that must appear, fragments that must not, and a
  // piece of the expected alert. A null alerta is a check too, since the alerts must then be
  // empty.
  struct Caso {
    const char* nome;
    void (*muda)(TNFSe&);
    std::vector<const char*> contem, naoContem;
    const char* alerta = nullptr;
    TVersaoNFSe versao = ve100;
  };
  // Each fragment may span several neighbouring elements, which makes it a check of their order as
  // well. In the substitution case both NumeroNFSeSubstituida and NumeroRPSSubstituido come from
  // RpsSubstituido.Numero, 9, and the 77 given as NfseSubstituida does not show. A telephone of
  // nine digits keeps its last eight and leaves the area code empty.
  const Caso casos[] = {
      {"no substituted RPS", [](TNFSe&) {}, {}, {"SerieRPSSubstituido", "NumeroNFSeSubstituida", "NumeroRPSSubstituido"}},
      {"substituted RPS",
       [](TNFSe& m) { m.RpsSubstituido.Numero = "9"; m.NfseSubstituida = "77"; },
       {"<SerieRPSSubstituido>NF</SerieRPSSubstituido><NumeroNFSeSubstituida>9</NumeroNFSeSubstituida>"
        "<NumeroRPSSubstituido>9</NumeroRPSSubstituido>"},
       {}},
      {"amounts and rates",
       [](TNFSe& m) {
         // Whole and broken values are formatted differently: 150 stays 150 and 150.5 becomes
         // 150.50, whereas a broken rate takes four decimals, 2.5 becoming 2.5000.
         m.Servico.Valores.ValorPis = Currency::FromInt(150);
         m.Servico.Valores.ValorIr = Currency::FromDouble(150.5);
         m.Servico.Valores.Aliquota = 2.5;
       },
       {"<ValorPIS>150</ValorPIS>", "<ValorIR>150.50</ValorIR>", "<AliquotaAtividade>2.5000</AliquotaAtividade>"},
       {}},
      {"telephone of 11, 10 and 9 digits",
       [](TNFSe& m) { m.Prestador.Contato.Telefone = "1932324545"; m.Tomador.Contato.Telefone = "987654321"; },
       {"<DDDPrestador>19</DDDPrestador><TelefonePrestador>32324545</TelefonePrestador><DDDTomador></DDDTomador>"
        "<TelefoneTomador>87654321</TelefoneTomador>"},
       {}},
      {"service code only in 1.01", [](TNFSe& m) { m.Servico.ItemListaServico = "07.02"; }, {}, {"CodigoServico"}},
      {"service code in 1.01", [](TNFSe& m) { m.Servico.ItemListaServico = "07.02"; },
       {"</CodigoAtividade><CodigoServico>0702</CodigoServico><AliquotaAtividade>"}, {}, nullptr, ve101},
      {"substitution gives no collection letter", [](TNFSe& m) { m.Servico.Valores.IssRetido = stSubstituicao; },
       {"<TipoRecolhimento></TipoRecolhimento>"}, {}, "TipoRecolhimento"},
      {"cancelled RPS states its reason", [](TNFSe& m) { m.StatusRps = srCancelado; },
       {"<SituacaoRPS>C</SituacaoRPS>", "<MotCancelamento></MotCancelamento>"}, {}, "MotCancelamento"},
      {"a deduction by nothing writes an empty DeducaoPor",
       [](TNFSe& m) { m.Servico.Deducao.New().TipoDeducao = tdValor; },
       {"<Deducao><DeducaoPor></DeducaoPor><TipoDeducao>Deducao de Valor</TipoDeducao>"}, {}, "DeducaoPor"},
      {"eleven deductions all written, one alert",
       [](TNFSe& m) {
         // Eleven is one more than the ten the alert speaks of. Going over raises the alert but
         // does not cut the list, and the expected fragment shows the last entry closing straight
         // into Deducoes and Itens.
         for (int i = 0; i < 11; ++i) {
           auto& d = m.Servico.Deducao.New();
           d.DeducaoPor = dpValor;
           d.TipoDeducao = tdSubEmpreitada;
           d.ValorDeduzir = Currency::FromInt(1);
         }
       },
       {"<Deducao><DeducaoPor>Valor</DeducaoPor><TipoDeducao>Despesas com Subempreitada</TipoDeducao>"
        "<PercentualDeduzir>0</PercentualDeduzir><ValorDeduzir>1</ValorDeduzir></Deducao></Deducoes><Itens>"},
       {}, "Máximo 10"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TNFSe m = NotaDsf();
    k.muda(m);
    const auto [x, a] = e.Escrever(m, k.versao);
    proprio_teste::ConfereTrechos(x, k.contem, k.naoContem);
    // Knowing the alert matters as much as the XML here: the writer still emits the element,
    // empty, and it is the alert that tells the caller about it.
    if (k.alerta) EXPECT_THAT(a, HasSubstr(k.alerta));
    else EXPECT_EQ(a, "") << a;
  }

  // Read back: the RPS, then a returned note.
  TNFSe d = NotaDsf();
  // ValorDeducoes is left unset on this note on purpose. The 250 read back further down can
  // therefore come only from the deduction entry, since the written RPS has no element for the
  // total.
  auto& ded = d.Servico.Deducao.New();
  ded.DeducaoPor = dpValor;
  ded.TipoDeducao = tdSubEmpreitada;
  ded.ValorDeduzir = Currency::FromInt(250);
  // The line break inside the description must survive writing and reading unchanged, which the
  // comparison below checks with the same two characters.
  d.OutrasInformacoes = "linha 1\r\nlinha 2";
  const TNFSe rps = e.Ler(e.Escrever(d).first);
  EXPECT_EQ(rps.IdentificacaoRps.Numero, "15");
  EXPECT_EQ(rps.StatusRps, srNormal);
  EXPECT_EQ(rps.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(rps.Servico.Tributacao, ttTributavel);
  // The reader maps the city number back: 3509502 was written as 6291 and returns as 3509502.
  EXPECT_EQ(rps.Tomador.Endereco.CodigoMunicipio, "3509502");
  EXPECT_EQ(rps.Servico.Valores.ValorServicos, Currency::FromInt(1000));
  EXPECT_EQ(rps.Servico.Valores.ValorDeducoes, Currency::FromInt(250));
  EXPECT_EQ(rps.Servico.Deducao[0].TipoDeducao, tdNenhum);  // the writer's wording is not the reader's
  EXPECT_EQ(rps.OutrasInformacoes, "linha 1\r\nlinha 2");
  // The case of the letter matters in an RPS: a small n is read as cancelled. The Nota further
  // down carries the same small n and is read as normal, so the two roots are read by different
  // rules.
  EXPECT_EQ(e.Ler("<RPS><SituacaoRPS>n</SituacaoRPS></RPS>").StatusRps, srCancelado);
  EXPECT_EQ(e.Ler("<RPS><Deducoes><Deducao><TipoDeducao>Despesas com Sub-empreitada</TipoDeducao></Deducao></Deducoes>"
                  "</RPS>").Servico.Deducao[0].TipoDeducao,
            tdSubEmpreitada);
  // A returned note written by hand, with small letters for situation and collection, a date
  // without time, a single item of 100 and an address escaped twice. Amounts it does not state,
  // such as the ISS and the net value, have to be worked out by the reader.
  const TNFSe nota = e.Ler(
      "<Nota><NumeroNota>77</NumeroNota><CodigoVerificao>AB12</CodigoVerificao><DataEmissaoRPS>2024-06-10"
      "</DataEmissaoRPS><SituacaoRPS>n</SituacaoRPS><NumeroRPS>15</NumeroRPS><CodigoAtividade>412040000"
      "</CodigoAtividade><AliquotaAtividade>5</AliquotaAtividade><TipoRecolhimento>r</TipoRecolhimento><MunicipioPrestacao>6291</MunicipioPrestacao><Operacao>A"
      "</Operacao><Tributacao>H</Tributacao><ValorPIS>1.5</ValorPIS><URLNotaFiscal>https://x/?a=1&amp;amp;b=2"
      "</URLNotaFiscal><Itens><Item><ValorTotal>100</ValorTotal></Item></Itens></Nota>");
  EXPECT_EQ(nota.Numero, "77");
  EXPECT_EQ(nota.CodigoVerificacao, "AB12");
  EXPECT_EQ(nota.StatusRps, srNormal);
  EXPECT_EQ(nota.DataEmissaoRps, dfe::EncodeDateTime(2024, 6, 10, 0, 0, 0));
  EXPECT_EQ(nota.DataEmissao, nota.DataEmissaoRps);  // no DataProcessamento
  EXPECT_EQ(nota.Servico.Valores.IssRetido, stRetencao);
  // Comes from the taxation letter H; the note has no element of its own for Simples Nacional.
  EXPECT_EQ(nota.OptanteSimplesNacional, snSim);
  // Derived from the item total and the rate: 5% of 100 is 5, and it counts as retained because of
  // the letter r. The net value on the next line is then 100 - 1.5 of PIS - 5 = 93.5.
  EXPECT_EQ(nota.Servico.Valores.ValorIssRetido, Currency::FromInt(5));
  EXPECT_EQ(nota.Servico.Valores.ValorLiquidoNfse, Currency::FromDouble(93.5));
  // The XML parser undoes one level of escaping and leaves &amp; in the text, and the reader
  // undoes the second. With one decoding only, the link would keep the entity between its
  // parameters.
  EXPECT_EQ(nota.Link, "https://x/?a=1&b=2");
  EXPECT_EQ(nota.NaturezaOperacao, no2);  // provided outside the provider's municipality
  EXPECT_EQ(nota.Servico.CodigoMunicipio, "3509502");
}

// ---- Requests and replies ----------------------------------------------------------------------------------

struct ProvedorDsf : TNFSeProviderISSDSF {
  using TNFSeProviderISSDSF::TNFSeProviderISSDSF;
  using TNFSeProviderISSDSF::LerRespostaCancelaNFSe;
  using TNFSeProviderISSDSF::LerRespostaConsultaLoteRps;
  using TNFSeProviderISSDSF::LerRespostaConsultarSeqRps;
  using TNFSeProviderISSDSF::LerRespostaEmite;
  using TNFSeProviderISSDSF::MontarPedidoConsultaLoteRps;
  using TNFSeProviderISSDSF::MontarPedidoConsultarSeqRps;
  using TNFSeProviderISSDSF::MontarPedidoConsultaNFSePorNumero;
};

// Makes the reply filter callable from a test, so it can be given an envelope as text without a
// request being sent.
struct ClienteDsf : TNFSeXWebserviceISSDSF {
  using TNFSeXWebserviceISSDSF::TNFSeXWebserviceISSDSF;
  using TNFSeXWebserviceISSDSF::TratarXmlRetornado;
};

// Fixture for requests built and replies read in memory. The registered address is a local port
// where these tests start no service; the replies are written into ArquivoRetorno or handed to the
// methods directly.
class ISSDSFPedidos : public ::testing::Test {
 protected:
  void SetUp() override { proprias::RegistrarUnidadesProprias(); }
  // The record file is named after the municipality number, and each component prepared in the
  // tests takes a number of its own, so records do not overwrite one another. A new test should
  // pick an unused number too.
  void Preparar(TMotorNFSeX& c, int municipio) {
    const std::string arq = proprio_teste::RegistroEm(
        "issdsf-" + std::to_string(municipio), proprio_teste::Secao(municipio, "Campinas", "SP", "ISSDSF") +
                                                   "HomRecepcionar=https://127.0.0.1:9/WsNFe2/LoteRps.jws\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [](TConfiguracoesNFSe& conf) {
      // The sender's data is deliberately untidy. The batch header must show the name trimmed,
      // without its accents and with & escaped, while the last-RPS query must send the
      // registration with its point.
      conf.Geral().Emitente.InscMun = "12.345";
      conf.Geral().Emitente.RazSocial = "  Prestação & Cia  ";
    });
  }
};

// Builds a batch of two without sending it, checks the header worked out from the notes and the
// signature kept on each, and then tries a batch of 51.
TEST_F(ISSDSFPedidos, BatchHeaderDatesTotalsAndLimit) {
  TMotorNFSeX c;
  Preparar(c, 9100360);
  c.NotasFiscais().New().NFSe() = NotaDsf("1");
  c.NotasFiscais().New().NFSe() = NotaDsf("2");
  // The later date goes to the first note, so the period in the header must be the lowest and
  // highest date of the batch. Taking those of the first and last note would give 12 to 10 June.
  c.NotasFiscais()[0].NFSe().DataEmissao = dfe::EncodeDateTime(2024, 6, 12, 9, 0, 0);
  c.NotasFiscais()[1].NFSe().DataEmissao = dfe::EncodeDateTime(2024, 6, 10, 9, 0, 0);
  // Only the item changes and Valores.ValorServicos stays at 1000 in both notes, which would add
  // up to 2000. The expected 1000 + 500.50 = 1500.50, and the 20 of deductions, show that the
  // header sums the items.
  c.NotasFiscais()[1].NFSe().Servico.ItemServico[0].ValorTotal = Currency::FromDouble(500.5);
  c.NotasFiscais()[1].NFSe().Servico.ItemServico[0].ValorDeducoes = Currency::FromInt(20);
  c.GerarLote("7");
  const auto& g = c.WebService().Gerar;
  ASSERT_EQ(g.Erros.Count(), 0) << proprio_teste::SuiteProprio::Erros(g);
  EXPECT_THAT(g.ArquivoEnvio,
              HasSubstr(std::string("<ns1:ReqEnvioLoteRPS xmlns:ns1=\"") + kNameSpaceLoteISSDSF + "\" xmlns:tipos=\"" +
                        kNameSpaceTiposISSDSF + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xsi:schemaLocation=\"" + kNameSpaceLoteISSDSF + " " + kEsquemasISSDSF + "ReqEnvioLoteRPS.xsd\">"
                        "<Cabecalho><CodCidade></CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente>"
                        "<RazaoSocialRemetente>Prestacao &amp; Cia</RazaoSocialRemetente><transacao>false</transacao>"
                        "<dtInicio>2024-06-10</dtInicio><dtFim>2024-06-12</dtFim><QtdRPS>2</QtdRPS>"
                        "<ValorTotalServicos>1500.50</ValorTotalServicos><ValorTotalDeducoes>20</ValorTotalDeducoes>"
                        "<Versao>1</Versao><MetodoEnvio>WS</MetodoEnvio></Cabecalho><Lote Id=\"Lote_7\"><RPS Id=\"Rps_1\">"));
  EXPECT_THAT(g.ArquivoEnvio, HasSubstr("</RPS><RPS Id=\"Rps_2\">"));
  EXPECT_THAT(g.ArquivoEnvio, HasSubstr("</RPS></Lote>"));
  EXPECT_TRUE(g.ArquivoEnvio.ends_with("</ns1:ReqEnvioLoteRPS>")) << g.ArquivoEnvio;
  // The model's own signature of each RPS, verified with the certificate's public key.
  for (int i = 0; i < 2; ++i) {
    // A different text and a different field from the digest written in the RPS. That digest needs
    // no key, while n.Assinatura is made with the certificate's private key and so can be verified
    // with its public one.
    const TNFSe& n = c.NotasFiscais()[i].NFSe();
    EXPECT_TRUE(qvfakes::ConfereAssinaturaSha1(ssltest::Padrao().certPem,
                                               qv::text::Utf8ParaWindows1252(TextoAssinaturaModeloISSDSF(*c.Provider(), n)),
                                               n.Assinatura))
        << i;
  }

  // A second component with its own municipality keeps the 51 notes apart from the batch above.
  // The notes are numbered 1 to 51, so repeated RPS numbers cannot be the cause of the refusal.
  TMotorNFSeX d;
  Preparar(d, 9100361);
  for (int i = 0; i < 51; ++i) d.NotasFiscais().New().NFSe() = NotaDsf(std::to_string(i + 1));
  d.Emitir("2", meLoteSincrono);
  proprio_teste::ConfereLoteDe51Recusado(d.WebService().Emite);
}

// Each block calls one provider method on a response object of its own, so errors and alerts do
// not carry over from one block to the next.
TEST_F(ISSDSFPedidos, RequestsChecksAndRepliesRead) {
  TMotorNFSeX c;
  Preparar(c, 9100362);
  auto p = TNFSeXProvider::Criar<ProvedorDsf>(&c);
  {  // the batch number must be there; the protocol is what travels
    // Without NumeroLote the check adds X111. Once both are given, the element named NumeroLote
    // carries the protocol, 5, and the 7 stays out of the checked fragment.
    TNFSeConsultaLoteRpsResponse r;
    r.Protocolo = "5";
    p->MontarPedidoConsultaLoteRps(r);
    ASSERT_EQ(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, "X111");
    TNFSeConsultaLoteRpsResponse q;
    q.Protocolo = "5";
    q.NumeroLote = "7";
    p->MontarPedidoConsultaLoteRps(q);
    EXPECT_THAT(q.ArquivoEnvio, HasSubstr("<Versao>1</Versao><NumeroLote>5</NumeroLote></Cabecalho></ns1:ReqConsultaLote>"));
  }
  {  // the period: both dates needed, sent as year-month-day; the last-RPS query keeps the registration's punctuation
    TNFSeConsultaNFSeResponse r;
    // Only the start of the period is given, so the single error X116 is for the missing end date.
    r.InfConsultaNFSe->DataInicial = dfe::EncodeDateTime(2024, 6, 10, 0, 0, 0);
    p->MontarPedidoConsultaNFSePorNumero(r);
    ASSERT_EQ(r.Erros.Count(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, "X116");
    TNFSeConsultarSeqRpsResponse s;
    p->MontarPedidoConsultarSeqRps(s);
    EXPECT_THAT(s.ArquivoEnvio, HasSubstr("<IMPrestador>12.345</IMPrestador>"));
  }
  {  // an alert alone is no success
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = "<RetornoEnvioLoteRPS><Alertas><Alerta><Codigo>1</Codigo><Descricao>Atencao</Descricao></Alerta>"
                       "</Alertas></RetornoEnvioLoteRPS>";
    p->LerRespostaEmite(r);
    EXPECT_FALSE(r.Sucesso);
    ASSERT_EQ(r.Alertas.Count(), 1);
    EXPECT_EQ(r.Alertas[0].Descricao, "Atencao");
  }
  {  // an error with the RPS key; one without description takes the element's text
    // The reply's NumeroLote becomes the protocol even though the batch failed, and the RPS number
    // of the error's key ends up in Correcao. The second error has only its code, so its Descricao
    // falls back to the text found in the element, 205.
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = "<RetornoEnvioLoteRPS><Cabecalho><NumeroLote>3</NumeroLote></Cabecalho><Erros><Erro><Codigo>204"
                       "</Codigo><Descricao>Duplicado</Descricao><ChaveRPS><NumeroRPS>15</NumeroRPS></ChaveRPS></Erro>"
                       "<Erro><Codigo>205</Codigo></Erro></Erros></RetornoEnvioLoteRPS>";
    p->LerRespostaEmite(r);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.Protocolo, "3");
    ASSERT_EQ(r.Erros.Count(), 2);
    EXPECT_EQ(r.Erros[0].Correcao, "RPS 15");
    EXPECT_EQ(r.Erros[1].Descricao, "205");
  }
  {  // the batch query's element as the root or under it, read alike; three notes leave the third's numbers
    for (const std::string envolve : {"", "consultarLoteReturn"}) {
      TNFSeConsultaLoteRpsResponse r;
      std::string doc = "<RetornoConsultaLote><Cabecalho><NumeroLote>4</NumeroLote></Cabecalho><ListaNFSe>";
      // Note i is paired with RPS 10 + i, so the two numbers cannot be mistaken for each other:
      // the last pair, 3 and 13, is what must remain on the response, while Resumos keeps all
      // three.
      for (int i = 1; i <= 3; ++i)
        doc += "<ConsultaNFSe><NumeroNFe>" + std::to_string(i) + "</NumeroNFe><NumeroRPS>" + std::to_string(10 + i) +
               "</NumeroRPS><URLNotaFiscal>https://x/?a=1&amp;amp;b=2</URLNotaFiscal></ConsultaNFSe>";
      doc += "</ListaNFSe></RetornoConsultaLote>";
      r.ArquivoRetorno = envolve.empty() ? doc : "<" + envolve + ">" + doc + "</" + envolve + ">";
      p->LerRespostaConsultaLoteRps(r);
      EXPECT_TRUE(r.Sucesso) << envolve;
      EXPECT_EQ(r.Resumos.Count(), 3);
      EXPECT_EQ(r.NumeroNota, "3");
      EXPECT_EQ(r.NumeroRps, "13");
      EXPECT_EQ(r.Protocolo, "4");
      EXPECT_EQ(r.Resumos[0].Link, "https://x/?a=1&b=2");
    }
  }
  {  // replies without their element: an error naming it, no success
    TNFSeConsultarSeqRpsResponse s;
    s.ArquivoRetorno = "<consultarSequencialRpsReturn/>";
    p->LerRespostaConsultarSeqRps(s);
    EXPECT_FALSE(s.Sucesso);
    ASSERT_EQ(s.Erros.Count(), 1);
    EXPECT_EQ(s.Erros[0].Descricao, "consultarSequencialRpsReturn sem o elemento RetornoConsultaSeqRps");
    TNFSeCancelaNFSeResponse k;
    k.ArquivoRetorno = "<cancelarReturn><Outro/></cancelarReturn>";
    p->LerRespostaCancelaNFSe(k);
    EXPECT_FALSE(k.Sucesso);
    // ArquivoRetorno is left empty here, which must give the single error X201 and no success, as
    // opposed to the replies above that are well formed but lack the expected element.
    TNFSeEmiteResponse v;
    p->LerRespostaEmite(v);
    EXPECT_FALSE(v.Sucesso);
    ASSERT_EQ(v.Erros.Count(), 1);
    EXPECT_EQ(v.Erros[0].Codigo, "X201");
  }
  {  // the reply filter decodes the escaped document, taking off its declaration; an ampersand of a value stays one
    ClienteDsf w(c, tmRecepcionar, "https://127.0.0.1:9/x", "POST", "text/xml");
    // The inner document is escaped once as a whole, so its own &amp; arrives as &amp;amp;. The
    // filter must take off exactly one level: decoding twice would leave a bare & and the result
    // would no longer be XML.
    const std::string r = w.TratarXmlRetornado(
        "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
        "<ns1:enviarResponse xmlns:ns1=\"http://proces\"><enviarReturn>&lt;?xml version=\"1.0\"?&gt;"
        "&lt;RetornoEnvioLoteRPS&gt;&lt;Cabecalho&gt;&lt;NumeroLote&gt;8&lt;/NumeroLote&gt;&lt;/Cabecalho&gt;"
        "&lt;Alertas&gt;&lt;Alerta&gt;&lt;Descricao&gt;A &amp;amp; B&lt;/Descricao&gt;&lt;/Alerta&gt;&lt;/Alertas&gt;"
        "&lt;/RetornoEnvioLoteRPS&gt;</enviarReturn></ns1:enviarResponse></soapenv:Body></soapenv:Envelope>");
    EXPECT_THAT(r, HasSubstr("<enviarReturn><RetornoEnvioLoteRPS><Cabecalho><NumeroLote>8</NumeroLote></Cabecalho>"));
    EXPECT_THAT(r, HasSubstr("<Descricao>A &amp; B</Descricao>"));
    EXPECT_THAT(r, Not(HasSubstr("<?xml")));
    // A municipality without a namespace for the environment still gets the declaration, empty.
    EXPECT_EQ(w.ObterNameSpaceEnvelope(), "xmlns:lot=\"\"");
  }
}

// The local service's own check: the RPS digest is composed again from the RPS's fields, whatever the
// request's XML signature says.
TEST_F(ISSDSFPedidos, LocalServiceRefusesADigestOtherThanItsFields) {
  TMotorNFSeX c;
  Preparar(c, 9100367);
  c.NotasFiscais().New().NFSe() = NotaDsf("1");
  c.GerarLote("3");
  std::string lote = c.WebService().Gerar.ArquivoEnvio;
  const auto i = lote.find("<Signature"), f = lote.find("</Signature>");
  ASSERT_NE(i, std::string::npos);
  // The signature made by GerarLote has to go first, since the batch is signed again below. The 12
  // is the length of the closing tag </Signature>, so the cut runs from the opening tag to the end
  // of the closing one.
  lote.erase(i, f + 12 - i);
  const auto enviar = [&](const std::string& pedido) {
    // A new service for each call, so the second sending of RPS 1 does not meet anything
    // remembered from the first.
    qvfakes::ServicoISSDSF servico("urn:dsf", kPastaEsquema);
    const std::string assinado = c.SSL().Assinar(pedido, "ns1:ReqEnvioLoteRPS", "Lote", "", "", "", "Id");
    return servico.Atende("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:lot="
                          "\"urn:dsf\"><soapenv:Body><lot:enviarSincrono><mensagemXml><![CDATA[" + assinado +
                              "]]></mensagemXml></lot:enviarSincrono></soapenv:Body></soapenv:Envelope>",
                          false, "", "");
  };
  // Baseline: the batch rebuilt and signed again must pass as it is, otherwise the refusal below
  // would prove nothing about the digest. The reply is itself escaped inside the envelope, hence
  // the &gt; in the expected text.
  EXPECT_THAT(enviar(lote), HasSubstr("Sucesso&gt;true"));
  const std::string digesto = DigestoAssinaturaISSDSF(TextoAssinaturaRpsISSDSF(*c.Provider(), c.NotasFiscais()[0].NFSe()));
  // Makes sure the digest is really in the batch before it is replaced; if it were not, the
  // replacement would change nothing and the second sending would equal the first.
  ASSERT_THAT(lote, HasSubstr(digesto));
  qv::text::TrocaTodos(lote, digesto, DigestoAssinaturaISSDSF("outro texto"));
  const std::string recusa = enviar(lote);
  EXPECT_THAT(recusa, HasSubstr("E501"));
  EXPECT_THAT(recusa, HasSubstr("Assinatura do RPS 1 invalida"));
}

// ---- The service -------------------------------------------------------------------------------------------

const char* kNsSoapDsf = "http://dsf.teste/WsNFe2/LoteRps";

// Fixture for the tests over HTTPS. Folder and service are static and shared by the suite, so what
// one test sends stays visible to the next until esquece is called; tests that look at recorded
// requests must allow for that.
class ISSDSFHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-issdsf");
    // Lines common to the three routes. Each route is a section of the same municipio.ini, and
    // /dsf/rejeita adds the lines that make the service answer with error E45 and the message the
    // refusal test expects.
    const std::string c = std::string("estilo=soap11\ncertificado=0\nissdsf=") + kNsSoapDsf + "\nesquemas=" +
                          kPastaEsquema + "\n";
    servico.Iniciar(*pasta, 9368,
                    {{"municipio.ini", "[/dsf/ok]\n" + c + "[/siat/ok]\n" + c + "[/dsf/rejeita]\n" + c +
                                           "desfecho=rejeicao\ncodigo=E45\nmensagem=Aliquota invalida\n"}});
  }
  // The provider's name and the route are parameters, so ISSDSF and Siat run against the same kind
  // of service. The namespace in the record must be the one the service was started with, and both
  // take it from kNsSoapDsf.
  void Preparar(TMotorNFSeX& c, const std::string& provedor, const std::string& rota, int municipio) {
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Campinas\r\nUF=SP\r\nProvedor=" +
                                     provedor + "\r\nHomRecepcionar=" + Base() + rota + "\r\nHomNameSpace=" + kNsSoapDsf +
                                     "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.InscMun = "12345";
      conf.Geral().Emitente.RazSocial = "Prestadora";
      // The password holds < and & so that its raw and its escaped form differ. The last test
      // searches the saved files for both.
      conf.Geral().Emitente.WSSenha = "s3nh<a&dsf";
      conf.Arquivos().SetPathSchemas(kEsquemas);
    });
  }
  static qvfakes::ServicoISSDSF& Dsf(const std::string& rota) { return *servico.fake->servicoISSDSF(rota); }
  // Verifies the signature that is a direct child of the root with the xmlsec1 program. The Id
  // attribute of Lote has to be declared because no DTD says it is an identifier, and --insecure
  // leaves out the certificate chain, so only the signature itself is judged. A program that
  // cannot be run also gives false, which is why the altered documents are tried only after the
  // intact one was checked.
  static bool XmlsecAceita(const std::string& xml, const char* raiz) {
    const std::string arq = *pasta + "/assinado-" + raiz + ".xml";
    ssltest::GravarArquivo(arq, xml);
    return std::system(("xmlsec1 --verify --insecure --id-attr:Id Lote --node-xpath \"//*[local-name()='" +
                        std::string(raiz) + "']/*[local-name()='Signature']\" " + arq + " >/dev/null 2>&1")
                           .c_str()) == 0;
  }
  // Validated by the engine before sending (a missing or failed schema would be an X800) and by xmllint.
  static void ValidoNoEsquema(const TNFSeWebserviceResponse& r, const std::string& esquema) {
    for (int i = 0; i < r.Alertas.Count(); ++i) EXPECT_NE(r.Alertas[i].Codigo, "X800") << r.Alertas[i].Descricao;
    EXPECT_TRUE(proprio_teste::XmllintAceita(r.ArquivoEnvio, kPastaEsquema + "/" + esquema)) << r.ArquivoEnvio;
  }
};

// A full run on one route, whose steps depend on each other: the queries and the cancellation use
// the notes issued by the batch. Protocol 1, note numbers 1 and 2 and the exact event list at the
// end are those of a route that has received nothing before.
TEST_F(ISSDSFHttps, SynchronousBatchSignedQueriedAndNoteCancelled) {
  TMotorNFSeX c;
  Preparar(c, "ISSDSF", "/dsf/ok", 9100363);
  c.NotasFiscais().New().NFSe() = NotaDsf("1", "");
  c.NotasFiscais().New().NFSe() = NotaDsf("2", "B");
  c.NotasFiscais()[1].NFSe().DataEmissao = c.NotasFiscais()[1].NFSe().DataEmissaoRps = dfe::EncodeDateTime(2024, 6, 12, 8, 0, 0);
  auto& v = c.NotasFiscais()[1].NFSe().Servico.Valores;
  // The deduction is given twice, as a total and as an entry, and both must be 250. The signed
  // text takes the total, while the RPS carries only the entries from which the service composes
  // its own text; if they differed, the digests would too.
  v.ValorDeducoes = Currency::FromInt(250);
  auto& ded = c.NotasFiscais()[1].NFSe().Servico.Deducao.New();
  ded.DeducaoPor = dpValor;
  ded.TipoDeducao = tdMateriais;
  ded.ValorDeduzir = Currency::FromInt(250);
  c.Emitir("5");
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  ValidoNoEsquema(e, "ReqEnvioLoteRPS.xsd");
  // The protocol is the number the service gave the batch, not the 5 passed to Emitir.
  EXPECT_EQ(e.Protocolo, "1");
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.CodigoVerificacao, "DSF1");
  EXPECT_TRUE(XmlsecAceita(e.ArquivoEnvio, "ReqEnvioLoteRPS")) << e.ArquivoEnvio;
  // The header's sender, count and totals are signed with the batch (XML-DSig enveloped signature over the
  // root): a changed total or sender no longer verifies.
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("</Lote><Signature"));
  // Each change is made on a fresh copy of what was sent. The opening < of the closing tag is part
  // of both strings, so the whole value is matched and the document stays well formed; the
  // verification then fails for its content.
  for (const auto& [de, para] : {std::pair<std::string, std::string>{"<QtdRPS>2<", "<QtdRPS>3<"},
                                 {"<CPFCNPJRemetente>11222333000181<", "<CPFCNPJRemetente>11222333000262<"}}) {
    std::string alterado = e.ArquivoEnvio;
    const auto p = alterado.find(de);
    ASSERT_NE(p, std::string::npos) << de << alterado;
    alterado.replace(p, de.size(), para);
    EXPECT_FALSE(XmlsecAceita(alterado, "ReqEnvioLoteRPS")) << para;
  }
  const auto pedidos = servico.fake->pedidos();
  ASSERT_FALSE(pedidos.empty());
  EXPECT_THAT(pedidos.back().corpo, HasSubstr("<lot:enviarSincrono><mensagemXml><![CDATA[<ns1:ReqEnvioLoteRPS"));
  // The service composed each text again from the RPS's fields and its digest matched.
  const auto textos = Dsf("/dsf/ok").TextosConferidos();
  ASSERT_EQ(textos.size(), 2u);
  EXPECT_EQ(textos[0], TextoAssinaturaRpsISSDSF(*c.Provider(), c.NotasFiscais()[0].NFSe()));
  EXPECT_EQ(textos[0].substr(11, 5), "     ");
  EXPECT_EQ(textos[1].substr(40, 30), "000000000075000" "000000000025000");
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<dtInicio>2024-06-10</dtInicio><dtFim>2024-06-12</dtFim>"));

  // Takes the protocol first and the batch number second; the protocol is what identifies the
  // batch to the service, as the event consultaLote 1 shows at the end.
  c.ConsultarLoteRps(e.Protocolo, "5");
  const auto& q = c.WebService().ConsultaLoteRps;
  ASSERT_TRUE(q.Sucesso) << Erros(q);
  ValidoNoEsquema(q, "ReqConsultaLote.xsd");
  ASSERT_EQ(q.Resumos.Count(), 2);
  EXPECT_EQ(q.Resumos[1].NumeroNota, "2");
  EXPECT_EQ(q.Resumos[1].Link, "https://dsf.teste/nota?n=2&c=DSF2");

  c.ConsultarNFSePorRps("2", "B", "1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  ASSERT_TRUE(r.Sucesso) << Erros(r);
  ValidoNoEsquema(r, "ReqConsultaNFSeRPS.xsd");
  EXPECT_TRUE(XmlsecAceita(r.ArquivoEnvio, "ReqConsultaNFSeRPS")) << r.ArquivoEnvio;
  // The reply is matched to the note already in the component: the second one, RPS 2 of series B,
  // receives its number and verification code in place.
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().Numero, "2");
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().CodigoVerificacao, "DSF2");

  TInfCancelamento canc;
  canc.NumeroNFSe = "2";
  // The verification code is required along with the note's number. Leaving it out stops the
  // request before it is sent, as the refusal test shows.
  canc.CodVerificacao = "DSF2";
  canc.MotCancelamento = "Erro & digitacao";
  c.CancelarNFSe(canc);
  const auto& k = c.WebService().CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  ValidoNoEsquema(k, "ReqCancelamentoNFSe.xsd");
  EXPECT_TRUE(XmlsecAceita(k.ArquivoEnvio, "ReqCancelamentoNFSe")) << k.ArquivoEnvio;
  // Repeating the cancellation must fail with the service's own error. k and k2 refer to the same
  // response object, so whatever concerns the first cancellation has to be checked before this
  // call.
  c.CancelarNFSe(canc);
  const auto& k2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(k2.Sucesso);
  ASSERT_EQ(k2.Erros.Count(), 1) << Erros(k2);
  EXPECT_EQ(k2.Erros[0].Codigo, "E11");

  c.ConsultarSeqRps();
  const auto& s = c.WebService().ConsultarSeqRps;
  ASSERT_TRUE(s.Sucesso) << Erros(s);
  ValidoNoEsquema(s, "ConsultaSeqRps.xsd");
  EXPECT_EQ(s.NroUltimoRps, 2);
  EXPECT_EQ(s.IMPrestador, "12345");
  // The list fixes the order and the number of calls that reached the service. The second
  // cancellation was sent as well and appears as the refusal, unlike requests stopped by the
  // component, which leave no event.
  EXPECT_THAT(Dsf("/dsf/ok").Eventos(), ElementsAre("enviarSincrono lote 1 1,2", "consultaLote 1", "consultaRps 2",
                                                    "cancela 2", "recusa NFS-e ja cancelada", "sequencial"));
}

TEST_F(ISSDSFHttps, RefusalsAndChecksBeforeSending) {
  TMotorNFSeX c;
  Preparar(c, "ISSDSF", "/dsf/rejeita", 9100364);
  c.NotasFiscais().New().NFSe() = NotaDsf("3");
  c.Emitir("6");
  const auto& e = c.WebService().Emite;
  EXPECT_FALSE(e.Sucesso);
  ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
  EXPECT_EQ(e.Erros[0].Codigo, "E45");
  EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
  // Forgets the request of the refused batch, so that the empty list at the end speaks only of the
  // two calls that follow.
  servico.fake->esquece();
  TInfCancelamento canc;
  canc.NumeroNFSe = "2";
  // CodVerificacao is missing, which gives X117; the query further down has an empty series, which
  // gives X103. Both errors carry the component's X codes, and nothing is sent.
  canc.MotCancelamento = "Erro";
  c.CancelarNFSe(canc);
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X117");
  c.ConsultarNFSePorRps("3", "", "1");
  ASSERT_EQ(c.WebService().ConsultaNFSeporRps.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaNFSeporRps.Erros[0].Codigo, "X103");
  EXPECT_TRUE(servico.fake->pedidos().empty());
}

// Siat runs against the same service and layout but sends the batch by the operation enviar,
// escaped as text instead of inside CDATA, and it has no query by RPS.
TEST_F(ISSDSFHttps, SiatSendsEscapedAsynchronousBatches) {
  TMotorNFSeX c;
  Preparar(c, "Siat", "/siat/ok", 9100365);
  c.NotasFiscais().New().NFSe() = NotaDsf("40");
  // The recorded requests are cleared so that pedidos[0] is the batch. The last one would not do,
  // because a query may follow the sending.
  servico.fake->esquece();
  c.Emitir("9");
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  ValidoNoEsquema(e, "ReqEnvioLoteRPS.xsd");
  EXPECT_EQ(e.Protocolo, "1");
  const auto pedidos = servico.fake->pedidos();
  ASSERT_GE(pedidos.size(), 1u);  // the batch, then the query the component makes after an asynchronous send
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<lot:enviar><mensagemXml>&lt;ns1:ReqEnvioLoteRPS"));
  EXPECT_THAT(pedidos[0].corpo, Not(HasSubstr("CDATA")));

  c.ConsultarLoteRps(e.Protocolo, "9");
  ASSERT_TRUE(c.WebService().ConsultaLoteRps.Sucesso) << Erros(c.WebService().ConsultaLoteRps);
  EXPECT_EQ(c.WebService().ConsultaLoteRps.NumeroNota, "1");

  TInfConsultaNFSe inf;
  // The query type says by number, but no number is given: the period alone selects the notes, and
  // both dates show up in the recorded event.
  inf.tpConsulta = tcPorNumero;
  inf.DataInicial = dfe::EncodeDateTime(2024, 6, 10, 0, 0, 0);
  inf.DataFinal = dfe::EncodeDateTime(2024, 6, 12, 0, 0, 0);
  c.ConsultarNFSeGenerico(inf);
  const auto& n = c.WebService().ConsultaNFSe;
  ASSERT_TRUE(n.Sucesso) << Erros(n);
  ValidoNoEsquema(n, "ReqConsultaNotas.xsd");
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");
  // The returned note is joined to the one already loaded, RPS 40, which received its number; the
  // list does not grow.
  EXPECT_EQ(c.NotasFiscais().Count(), 1);

  TInfCancelamento canc;
  canc.NumeroNFSe = "1";
  canc.CodVerificacao = "DSF1";
  canc.MotCancelamento = "Erro";
  c.CancelarNFSe(canc);
  ASSERT_TRUE(c.WebService().CancelaNFSe.Sucesso) << Erros(c.WebService().CancelaNFSe);

  // Siat offers no query by RPS: nothing goes, and the engine says the service is not offered (not a
  // connection error).
  c.ConsultarNFSePorRps("40", "A", "1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  EXPECT_FALSE(r.Sucesso);
  ASSERT_GE(r.Erros.Count(), 1);
  EXPECT_EQ(r.Erros[0].Codigo, "X001");
  // consultaLote appears twice: once made by the component after the asynchronous sending and once
  // by the explicit call. The query by RPS left no event.
  EXPECT_THAT(Dsf("/siat/ok").Eventos(),
              ElementsAre("enviar lote 1 40", "consultaLote 1", "consultaLote 1", "consultaNotas 2024-06-10 2024-06-12", "cancela 1"));
}

// Sends and queries with saving turned on, then searches each saved file for the configured
// secrets.
TEST_F(ISSDSFHttps, NoSavedFileHoldsAConfiguredPassword) {
  TMotorNFSeX c;
  Preparar(c, "ISSDSF", "/dsf/ok", 9100366);
  // Saving is set up before the first request, so the files of both the sending and the query are
  // among those examined.
  const std::string salvos = SalvarTudo(c, "salvos");
  c.NotasFiscais().New().NFSe() = NotaDsf("70");
  c.Emitir("8");
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  c.ConsultarNFSePorRps("70", "A", "1");
  const auto arquivos = proprio_teste::Salvos(salvos);
  for (const auto& [arquivo, texto] : arquivos) {
    // The web service password is sought as typed and as it would look inside XML, where < and &
    // are escaped; the plain form alone would miss it in a saved request. The certificate's
    // password is the third.
    for (const std::string& segredo : {std::string("s3nh<a&dsf"), std::string("s3nh&lt;a&amp;dsf"), ssltest::Padrao().senha})
      EXPECT_THAT(texto, Not(HasSubstr(segredo))) << arquivo;
  }
  // With no files at all the loop would pass without checking anything, so at least one must have
  // been saved.
  EXPECT_GT(arquivos.size(), 0u);
}

}  // namespace issdsf_teste
