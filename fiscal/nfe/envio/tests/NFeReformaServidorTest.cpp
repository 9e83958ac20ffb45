// The consumption-tax reform's notes (Lei Complementar 214/2025, NT 2025.002-RTC) from the product
// register to the local state authority: sales to another state's company dated 2025, 2026 and 2027,
// each as its year asks (no groups in 2025; the test rates of 2026, arts. 343 and 346; in 2027 the
// state and municipal IBS of art. 344 and the suite's CBS reference rate, PIS and COFINS ended); a
// company of the Simples Nacional before and from 4 January 2027; a credit note over an authorised
// note; a note of a year without its rate refused before anything is sent, naming it. The expected
// figures are worked by hand from those rates and the classification's reduction (200034: 60 % of both,
// Annex VII) in each test's comment; the XML is checked by xmllint against package 010e, its signature
// by xmlsec1, the DANFE's text by pdftotext.
#include "fiscal/nfe/envio/tests/NFeEnvioFixture.h"

#include "app/cadastros/Form_Utilitario_Tabelas_Oficiais.h"
#include "app/login/ControleLogin.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/data/GatewaySQL.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/regras/RegrasDFe.h"
#include "engines/nfe/MotorNFe.h"
#include "fiscal/nfe/envio/EventosIbsCbs.h"
#include "fiscal/nfe/registro/IbsCbsNota.h"
#include "fiscal/nfe/registro/TabelasIbsCbs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace qvenviotest;
using qv::nfe::TNFeUtils;

namespace detail_reforma_teste {

std::string Executa(const QString& programa, const QStringList& args, int* codigo = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, args);
  p.waitForFinished(60000);
  if (codigo) *codigo = p.exitCode();
  return p.readAllStandardOutput().toStdString();
}

// The XML in a file of the test's own, for the outside tools.
std::string ArquivoXml(const std::string& xml, const std::string& nome) {
  const auto arq = fs::temp_directory_path() / ("qv-reforma-" + nome + "-" + std::to_string(getpid()) + ".xml");
  std::ofstream(arq, std::ios::binary) << xml;
  return arq.string();
}

// A value of the XML by xmllint's XPath, the namespace aside ("//det[1]//vCBS").
std::string ValorXpath(const std::string& arquivo, const std::string& caminho) {
  std::string x;
  for (std::size_t i = 0; i < caminho.size();) {
    if (std::isalpha(static_cast<unsigned char>(caminho[i]))) {
      std::size_t j = i;
      while (j < caminho.size() && (std::isalnum(static_cast<unsigned char>(caminho[j])) || caminho[j] == '_')) ++j;
      // A function ("count(") stays as it is; an element's name is matched by its local name.
      x += j < caminho.size() && caminho[j] == '(' ? caminho.substr(i, j - i)
                                                   : "*[local-name()='" + caminho.substr(i, j - i) + "']";
      i = j;
    } else {
      x += caminho[i++];
    }
  }
  std::string r = Executa("xmllint", {"--xpath", QString::fromStdString(x.rfind("count(", 0) == 0 ? x : "string(" + x + ")"),
                                   QString::fromStdString(arquivo)});
  while (!r.empty() && (r.back() == '\n' || r.back() == ' ')) r.pop_back();
  return r;
}

bool ValidaNoPacote010e(const std::string& arquivo, std::string& saida) {
  int codigo = -1;
  saida = Executa("xmllint", {"--noout", "--schema", QV_SCHEMAS_010E "/procNFe_v4.00.xsd", QString::fromStdString(arquivo)},
               &codigo);
  return codigo == 0;
}

bool AssinaturaConfere(const std::string& arquivo) {
  int codigo = -1;
  Executa("xmlsec1", {"--verify", "--insecure", "--enabled-key-data", "x509", "--id-attr:Id", "infNFe",
                   QString::fromStdString(arquivo)},
       &codigo);
  return codigo == 0;
}

}  // namespace detail_reforma_teste

namespace {

using namespace detail_reforma_teste;

class NFeReformaTest : public NFeEnvioTest {
 protected:
  void SetUp() override {
    NFeEnvioTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ncm_ = NcmDosTestes(*dao_);
    qv::core::TClasseBase grupo("TGrupo");
    grupo.SetCampo("DESCRICAO", Variant("REFORMA"));
    grupo.SetCampo("CODEMPRESA", Variant(empresa_));
    grupo.SetCampo("REDE", Variant(empresa_));
    grupo.Insere();
    grupo_ = grupo.GetCampo("CODIGO");
    cfopOutroEstado_ = Cfop("6.102");
    // The recipient: a company of Rio de Janeiro (another state: idDest 2, an interstate ICMS of 12 %).
    TNFeUtils::SetComplementador([](const TNFe& n, qv::nfe::TComplementosNFe& c) {
      const std::pair<const char*, const char*> dest[] = {
          {"CNPJDESTINATARIO", "11.444.777/0001-61"}, {"IEJURIDICADESTINATARIO", "12345674"},
          {"NOMERAZAOSOCIAL", "CLIENTE DO RIO SA"},   {"ENDERECODESTINATARIO", "RUA PRIMEIRO DE MARCO"},
          {"NUMEROENDDESTINATARIO", "10"},            {"BAIRRODESTINATARIO", "CENTRO"},
          {"CODCIDADEDESTINATARIO", "3304557"},       {"CIDADEDESTINATARIO", "RIO DE JANEIRO"},
          {"UFDESTINATARIO", "RJ"},                   {"CEPDESTINATARIO", "20010-000"},
          {"CODPAISDESTINATARIO", "1058"},            {"PAISDESTINATARIO", "BRASIL"}};
      for (const auto& [k, v] : dest) c.Define(n, k, Variant(v));
      for (const auto& i : n.ListItem) {
        c.Define(*i, "CODIGOEXTERNOPRODUTO", Variant("200" + i->GetCampo("CONTROLEITEM").AsString()));
        c.Define(*i, "NOMEPRODUTO", Variant(i->GetCampo("CONTROLEITEM").AsInteger() == 1 ? "CAMISETA" : "ARROZ"));
        c.Define(*i, "NCMPRODUTO", Variant("61091000"));
      }
    });
  }

  static std::int64_t Cfop(const char* cfop) {
    return qv::core::GatewaySQL()
        .ValorImediato(std::string("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '") + cfop + "'", "TNFe")
        .AsInt64();
  }

  // A product of the register with the reform's codes of its sales.
  Variant Produto(int codigo, const char* nome, const char* cst, const char* classe, const char* atividadeSN = nullptr) {
    qv::core::TClasseBase p("TProduto");
    for (auto [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"CODIGOEXTERNO", Variant(codigo)}, {"DESCRICAO", Variant(nome)}, {"PRECO", Variant(10.0)},
             {"CUSTO", Variant(5.0)}, {"ATIVO", Variant("S")}, {"DATACADASTRO", Variant(qv::data::Date::Hoje())},
             {"CODUNIDADEENTRADA", Variant(1)}, {"CODUNIDADESAIDA", Variant(1)}, {"FATOR", Variant(1.0)},
             {"CODCFOPENTRADA", Variant(1)}, {"CODCFOPSAIDA", Variant(243)}, {"CODORIGEMCSTENTRADA", Variant(1)},
             {"CODORIGEMCSTSAIDA", Variant(1)}, {"CODCSTENTRADA", Variant(1)}, {"ALIQUOTAICMS", Variant(18.0)},
             {"CODNCM", Variant(ncm_)}, {"CODGRUPO", grupo_}, {"REDE", Variant(empresa_)}, {"CODEMPRESA", Variant(empresa_)},
             {"FATORMULTDIV", Variant("M")}, {"PERCENTUALREDBC", Variant(0.0)}, {"TIPO", Variant(0)},
             {"GERAPRODUCAOAUTOMATICA", Variant("N")}, {"CSTIBSCBS", Variant(cst)}, {"CCLASSTRIB", Variant(classe)}})
      p.SetCampo(k, v);
    if (atividadeSN) p.SetCampo("CATIVSN", Variant(atividadeSN));
    p.Insere();
    return p.GetCampo("CODIGO");
  }

  // A sale of the two products to the recipient of Rio de Janeiro on `dia` (today: the state's clock):
  // 1 x 1000.00 of the first and 1 x 500.00 of the second, ICMS 12 %, PIS 0.65 % and COFINS 3 % where
  // they are still levied; the reform's taxes as the program gives a note of that day; saved.
  std::unique_ptr<TNFe> Venda(std::optional<qv::data::Date> dia, Variant a, Variant b, bool simples = false) {
    TNFe n;
    Cabecalho(n);
    n.SetCampo("CODEMPRESA", Variant(empresa_));
    n.SetCampo("NATUREZAOPERACAO", Variant("VENDA"));
    n.SetCampo("INDFINAL", Variant(0));
    n.SetCampo("MODALIDADEFRETE", Variant(9));
    n.SetCampo("VERSAOPROC", Variant("Quorvane 1.0"));
    n.SetCampo("CODCFOP", Variant(cfopOutroEstado_));
    n.SetCampo("INDICACAODESTINO", Variant(2));
    const qv::data::DateTime agora = dfe::Data(dfeAuxiliar::AgoraNaUF("SP")).AsDateTime();
    const qv::data::DateTime quando = dia ? qv::data::DateTime(*dia, qv::data::Time(10, 0, 0)) : agora;
    n.SetCampo("HORAEMISSAO", Variant(quando.GetTime().ToString()));
    n.SetCampo("DATAHORAEMISSAO", Variant(quando));
    n.SetCampo("DATAHORASAIDAENTRADA", Variant(quando));
    const bool pis = quando.GetDate().Ano() < 2027;
    std::int64_t total = 0, icms = 0, totalPis = 0, totalCofins = 0;
    int controle = 0;
    for (const auto& [produto, centavos] : {std::pair{a, std::int64_t{100000}}, std::pair{b, std::int64_t{50000}}}) {
      auto i = Item(++controle);
      i->SetCampo("CODPRODUTO", produto);
      i->SetCampo("CODCFOP", Variant(cfopOutroEstado_));
      for (const char* v : {"QUANTIDADE", "QUANTIDADETRIBUTADA"}) i->SetCampo(v, Reais(100));
      for (const char* v : {"VALORUNITARIO", "VALORTOTAL", "VALORBCICMS"}) i->SetCampo(v, Reais(centavos));
      i->SetCampo("ALIQUOTAICMS", Reais(simples ? 0 : 1200));
      i->SetCampo("VALORICMS", Reais(simples ? 0 : centavos * 12 / 100));
      if (simples) {
        // CSOSN 102: taxed by the Simples without a credit; no ICMS, PIS nor COFINS of its own.
        i->SetCampo("CODCST", Variant(0));
        i->SetCampo("CODCSOSN", Variant(2));
        i->SetCampo("VALORBCICMS", Reais(0));
        // Its notes here are of 2027: PIS and COFINS not levied (CST 08).
        i->SetCampo("CODCSTPIS", Variant(8));
        i->SetCampo("CODCSTCOFINS", Variant(8));
      }
      i->SetCampo("INDICADORTOTAL", Variant(1));
      if (pis && !simples) {
        for (const char* v : {"VALORBCPIS", "VALORBCCOFINS"}) i->SetCampo(v, Reais(centavos));
        i->SetCampo("ALIQUOTAPIS", Reais(65));
        i->SetCampo("VALORPIS", Reais(centavos * 65 / 10000));
        i->SetCampo("ALIQUOTACOFINS", Reais(300));
        i->SetCampo("VALORCOFINS", Reais(centavos * 3 / 100));
        totalPis += centavos * 65 / 10000;
        totalCofins += centavos * 3 / 100;
      }
      total += centavos;
      if (!simples) icms += centavos * 12 / 100;
      n.ListItem.push_back(i);
    }
    for (const char* t : {"TOTALPRODUTOS", "TOTALNOTA"}) n.SetCampo(t, Reais(total));
    n.SetCampo("TOTALBCICMS", Reais(simples ? 0 : total));
    n.SetCampo("TOTALICMS", Reais(icms));
    n.SetCampo("TOTALPIS", Reais(totalPis));
    n.SetCampo("TOTALCOFINS", Reais(totalCofins));
    auto pg = Linha("TNFeFormaPagamento");
    pg->SetCampo("TIPOPAGAMENTO", Variant("01"));
    pg->SetCampo("VALOR", Reais(total));
    n.ListFormaPagamentoNFe.push_back(pg);
    qv::nfe::CalculaIbsCbsDaNota(n);
    n.Insere();
    return Rele(n);
  }

  // Sent; the stored note read back, its authorised XML in a file.
  std::unique_ptr<TNFe> Envia(TNFe& n, std::string& arquivo, const std::string& nome) {
    TNFeUtils utils(false, false);
    utils.Enviar(n, false, false);
    relatorio_ = utils.Relatorio();
    auto lida = Rele(n);
    arquivo = ArquivoXml(lida->GetCampo("XML").AsString(), nome);
    return lida;
  }

  // A note of another day, built and signed as it would have been sent then, and checked by the local
  // authority's rules at a reception on its day (an authority refuses a note of more than 30 days, rule
  // 228): valid against package 010e, its signature checked by xmlsec1. Its file.
  std::string NoSeuDia(TNFe& n, const char* recebida, const std::string& nome) {
    TNFeUtils utils(false, false);
    utils.Gerar(n, false);
    const std::string xml = utils.NFe().NotasFiscais()[0].XMLAssinado();
    std::string motivo;
    EXPECT_EQ(qvfakes::FakeSefaz::confere(xml, motivo, {}, *dfe::regras::SegundosDe(recebida)), 0) << motivo;
    const std::string arquivo = ArquivoXml(xml, nome);
    int codigo = -1;
    const std::string saida = Executa("xmllint", {"--noout", "--schema", QV_SCHEMAS_010E "/nfe_v4.00.xsd",
                                                  QString::fromStdString(arquivo)}, &codigo);
    EXPECT_EQ(codigo, 0) << saida;
    EXPECT_TRUE(AssinaturaConfere(arquivo)) << arquivo;
    return arquivo;
  }

  // Valid against package 010e, signed as xmlsec1 checks.
  void Confere(const std::string& arquivo) {
    std::string saida;
    EXPECT_TRUE(ValidaNoPacote010e(arquivo, saida)) << saida;
    EXPECT_TRUE(AssinaturaConfere(arquivo)) << arquivo;
  }

  std::string Caixas() {
    std::string t;
    for (const auto& b : ui_->boxes()) t += b.text.toStdString() + "\n";
    return t;
  }

  // A Simples Nacional company's data as its windows save them: a period of its regime of the IBS and the
  // CBS (a half-year from `inicio`) and the accountant's month of the DAS for an activity.
  void Periodo(const qv::data::Date& inicio, int regime) {
    qv::core::TClasseBase p("TRegimeIbsCbs");
    p.SetCampo("INICIO", Variant(inicio));
    p.SetCampo("FIM", Variant(inicio.AddMeses(6).AddDias(-1)));
    p.SetCampo("REGIME", Variant(regime));
    p.Insere();
  }
  void Partilha(const qv::data::Date& mes, const char* atividade, const char* efetiva, const char* ibs, const char* cbs) {
    qv::core::TClasseBase p("TPartilhaDas");
    p.SetCampo("COMPETENCIA", Variant(mes));
    p.SetCampo("CATIVSN", Variant(atividade));
    p.SetCampo("ALIQUOTAEFETIVA", Variant(*qv::data::Currency::Parse(efetiva)));
    p.SetCampo("PARTILHAIBS", Variant(*qv::data::Currency::Parse(ibs)));
    p.SetCampo("PARTILHACBS", Variant(*qv::data::Currency::Parse(cbs)));
    p.Insere();
  }
  void LimpaSimples() {
    qvtest::ownerSql(*qvtest::serverEnv(), "DELETE FROM public.empresa_regime_ibscbs WHERE eri_cd_empresa = " +
                                               std::to_string(empresa_) + "; DELETE FROM public.partilha_das WHERE "
                                               "pds_cd_empresa = " + std::to_string(empresa_));
    qv::core::TDAOConexao::NovaAcao();
  }

  // Valid against the installation's schema folder: package 010e with the project's files of the
  // Simples Nacional's fields.
  bool ValidaNoProjeto(const std::string& arquivo, std::string& saida) {
    int codigo = -1;
    saida = Executa("xmllint", {"--noout", "--schema", QV_NFE_SCHEMAS "/procNFe_v4.00.xsd", QString::fromStdString(arquivo)},
                    &codigo);
    return codigo == 0;
  }

  int ncm_ = 0;
  std::string relatorio_;
  Variant grupo_;
  std::int64_t cfopOutroEstado_ = 0;
};

// The same sale on three days, to Rio de Janeiro (the two of the past built and checked by the authority's
// rules as on their day; today's sent and authorised):
// - 15/12/2025: before the reform's groups (no IBSCBS), PIS and COFINS as ever.
// - 30/12/2026: the test year (art. 343: IBS of the state 0.1 %; art. 346: CBS 0.9 %), PIS and COFINS
//   still levied, so the base (UB16-10) is the item less its ICMS, PIS and COFINS:
//     camiseta (000/000001): 1000 - 120 - 6.50 - 30 = 843.50; IBS UF 843.50 x 0.1 % = 0.84; CBS 0.9 % = 7.59
//     arroz (200/200034, 60 % off both): 500 - 60 - 3.25 - 15 = 421.75; IBS UF at 0.04 % = 0.17;
//     CBS at 0.36 % = 1.52
// - today, 2027: IBS of the state and of the municipality 0.05 % each (art. 344), the suite's CBS 8.8 %
//   (the development rate of no act, loaded as an act's would be), PIS and COFINS not levied (CST 08):
//     camiseta: 1000 - 120 = 880; IBS UF 0.44, IBS Mun 0.44, CBS 77.44; vItem 1000 + 78.32 = 1078.32
//     arroz: 500 - 60 = 440; effective 0.02 % and 3.52 %: IBS UF 0.09, Mun 0.09, CBS 15.49; vItem 515.67
//   vNFTot 1593.99, while vNF stays 1500.00. The DANFE shows the CBS and the total with the taxes.
TEST_F(NFeReformaTest, ASaleToAnotherStateCarriesWhatItsYearAsksAndIsAuthorised) {
  InstalaCertificado(ssltest::Padrao());
  const Variant camiseta = Produto(5101, "CAMISETA", "000", "000001");
  const Variant arroz = Produto(5102, "ARROZ", "200", "200034");

  std::string arquivo;
  auto de2025 = Venda(qv::data::Date(2025, 12, 15), camiseta, arroz);
  arquivo = NoSeuDia(*de2025, "2025-12-15T10:05:00-03:00", "2025");
  EXPECT_EQ(ValorXpath(arquivo, "count(//det//IBSCBS)"), "0");
  EXPECT_EQ(ValorXpath(arquivo, "//det[1]//PISAliq/CST"), "01");
  EXPECT_EQ(ValorXpath(arquivo, "//total/ICMSTot/vPIS"), "9.75");

  auto de2026 = Venda(qv::data::Date(2026, 12, 30), camiseta, arroz);
  arquivo = NoSeuDia(*de2026, "2026-12-30T10:05:00-03:00", "2026");
  const std::pair<const char*, const char*> esperados2026[] = {
      {"//det[1]//IBSCBS/CST", "000"},        {"//det[1]//IBSCBS/cClassTrib", "000001"},
      {"//det[1]//gIBSCBS/vBC", "843.50"},    {"//det[1]//gIBSUF/pIBSUF", "0.1000"},
      {"//det[1]//gIBSUF/vIBSUF", "0.84"},    {"//det[1]//gCBS/pCBS", "0.9000"},
      {"//det[1]//gCBS/vCBS", "7.59"},        {"//det[2]//IBSCBS/CST", "200"},
      {"//det[2]//IBSCBS/cClassTrib", "200034"}, {"//det[2]//gIBSCBS/vBC", "421.75"},
      {"//det[2]//gIBSUF/gRed/pRedAliq", "60.0000"}, {"//det[2]//gIBSUF/gRed/pAliqEfet", "0.0400"},
      {"//det[2]//gIBSUF/vIBSUF", "0.17"},    {"//det[2]//gCBS/gRed/pAliqEfet", "0.3600"},
      {"//det[2]//gCBS/vCBS", "1.52"},        {"//total/IBSCBSTot/gCBS/vCBS", "9.11"},
      {"//total/IBSCBSTot/gIBS/gIBSUF/vIBSUF", "1.01"}};
  for (const auto& [caminho, valor] : esperados2026) EXPECT_EQ(ValorXpath(arquivo, caminho), valor) << caminho;

  auto hoje = Venda(std::nullopt, camiseta, arroz);
  auto a2027 = Envia(*hoje, arquivo, "2027");
  ASSERT_EQ(a2027->GetCampo("STATUS").AsString(), "A");
  Confere(arquivo);
  const std::pair<const char*, const char*> esperados2027[] = {
      {"//det[1]//gIBSCBS/vBC", "880.00"},    {"//det[1]//gIBSUF/pIBSUF", "0.0500"},
      {"//det[1]//gIBSUF/vIBSUF", "0.44"},    {"//det[1]//gIBSMun/pIBSMun", "0.0500"},
      {"//det[1]//gIBSMun/vIBSMun", "0.44"},  {"//det[1]//gCBS/pCBS", "8.8000"},
      {"//det[1]//gCBS/vCBS", "77.44"},       {"//det[1]/vItem", "1078.32"},
      {"//det[1]//PISNT/CST", "08"},          {"//det[2]//gIBSCBS/vBC", "440.00"},
      {"//det[2]//gIBSUF/gRed/pAliqEfet", "0.0200"}, {"//det[2]//gIBSUF/vIBSUF", "0.09"},
      {"//det[2]//gIBSMun/vIBSMun", "0.09"},  {"//det[2]//gCBS/gRed/pAliqEfet", "3.5200"},
      {"//det[2]//gCBS/vCBS", "15.49"},       {"//det[2]/vItem", "515.67"},
      {"//total/ICMSTot/vNF", "1500.00"},     {"//total/ICMSTot/vPIS", "0.00"},
      {"//total/IBSCBSTot/gCBS/vCBS", "92.93"}, {"//total/vNFTot", "1593.99"}};
  for (const auto& [caminho, valor] : esperados2027) EXPECT_EQ(ValorXpath(arquivo, caminho), valor) << caminho;

  const fs::path pasta = con_->root / "danfe-reforma";
  fs::create_directories(pasta);
  TNFeUtils::SetEscolhePasta([&](const std::string&) { return pasta.string() + "/"; });
  ui_->answer(false);
  TNFeUtils(false, false).ExportarPDF(a2027->GetCampo("CODIGO").AsInt64());
  TNFeUtils::SetEscolhePasta({});
  const std::string pdf = (pasta / (a2027->GetCampo("CHAVEACESSO").AsString() + "-NFE" +
                                    a2027->GetCampo("NUMERONFE").AsString() + "-1.pdf")).string();
  ASSERT_TRUE(fs::exists(pdf));
  const std::string texto = Executa("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  for (const char* parte : {"VALOR DA CBS", "92,93", "TOTAL C/ IBS/CBS/IS", "1.593,99", "VALOR DO IBS UF", "0,53"})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
  for (const auto& f : fs::directory_iterator(fs::temp_directory_path()))
    if (f.path().filename().string().rfind("qv-reforma-", 0) == 0 &&
        f.path().filename().string().find("-" + std::to_string(getpid()) + ".xml") != std::string::npos)
      fs::remove(f.path());
}

// A Simples Nacional company's sales of today (4 January 2027 as written; the month's data are today's
// month's), by the regime of its IBS and CBS (LC 123/2006 as LC 214/2025 changed it; Nota Técnica 2026.005
// as the project's schema reads it, data/schemas/nfe/PL_010e_NT2026.005_projeto): the company's regime
// periods and the accountant's DAS shares as the company's windows save them (Utilitários › Empresa,
// Utilitários › Partilha do DAS), the products' activity 01 (Annex I) of the product register; sent,
// authorised by the local authority, the XML valid against the installation's schema folder and
// checked by xmllint and xmlsec1. The accountant's month: effective DAS rate 7.19 %, the IBS's share
// 0.40 % and the CBS's 15.20 %, so on the revenue 7.19 x 0.40 / 100 = 0.0288 % and 7.19 x 15.20 / 100 =
// 1.0929 % (four decimals). The sale to Rio de Janeiro: camiseta 1000.00 (000/000001), arroz 500.00
// (200/200034, 60 % off both). Worked by hand:
// - inside the DAS (CRT 1, CSOSN 102): no gIBSCBS; camiseta IBS 1000 x 0.0288 % = 0.288 -> 0.29, CBS
//   10.929 -> 10.93; arroz 0.144 -> 0.14 and 5.4645 -> 5.46; totals 0.43 and 16.39; vNFTot 1500.00 (the
//   DAS's taxes are inside the price); the DANFE shows both;
// - past the sub-limit (CRT 2, its ICMS of 12 % paid apart): the IBS regular at art. 344's 0.05 % on the
//   item less its ICMS (1000 - 120 = 880: 0.44 each; 500 - 60 = 440 at 0.02 %: 0.088 -> 0.09 each), the
//   CBS in the DAS as above (10.93, 5.46); vNFTot 1500 + 1.06 = 1501.06;
// - having chosen the regular regime for the half-year: gIBSCBS at the regular rates over the whole value
//   (no ICMS of its own): 1000 x 0.05 % = 0.50 each, CBS 8.8 % (the suite's rate of 2027) = 88.00; 500 at
//   0.02 % = 0.10 each and 3.52 % = 17.60; no gTribSN; vNFTot 1606.80.
// On 3 January the same company's note carries no group at all (UB12-10, note 3), nor the regime.
TEST_F(NFeReformaTest, EachRegimeOfTheSimplesNacionalIsAuthorisedWithItsFields) {
  const qv::data::Date hoje = dfe::Data(dfeAuxiliar::AgoraNaUF("SP")).AsDateTime().GetDate();
  ASSERT_GE(hoje, qv::data::Date(2027, 1, 4)) << "the Simples Nacional's notes carry the groups from 4 January 2027";
  const qv::data::Date mes(hoje.Ano(), hoje.Mes(), 1);
  const qv::data::Date semestre(hoje.Ano(), hoje.Mes() <= 6 ? 1 : 7, 1);
  struct Regime {
    const char* nome;
    const char* tipoImposto;
    int periodo;  // the regime of a period of the company's register covering today; 0: none
    int tpRegime;
    std::vector<std::pair<const char*, const char*>> esperados;
  };
  const Regime regimes[] = {
      {"no DAS", "3", 0, 1,
       {{"//emit/CRT", "1"}, {"//emit/tpRegimeIBSCBS", "1"}, {"//det[1]/prod/cAtivSN", "01"},
        {"count(//det//gIBSCBS)", "0"}, {"//det[1]//gTribSN/gIBSSN/pIBSSN", "0.0288"},
        {"//det[1]//gTribSN/gIBSSN/vIBSSN", "0.29"}, {"//det[1]//gTribSN/gCBSSN/pCBSSN", "1.0929"},
        {"//det[1]//gTribSN/gCBSSN/vCBSSN", "10.93"}, {"//det[2]//gTribSN/gIBSSN/vIBSSN", "0.14"},
        {"//det[2]//gTribSN/gCBSSN/vCBSSN", "5.46"}, {"//total/IBSCBSTot/gTribSN/vIBSSN", "0.43"},
        {"//total/IBSCBSTot/gTribSN/vCBSSN", "16.39"}, {"//total/IBSCBSTot/vBCIBSCBS", "0.00"},
        {"//det[1]/vItem", "1000.00"}, {"//total/vNFTot", "1500.00"}}},
      {"sublimite", "6", 0, 2,
       {{"//emit/CRT", "2"}, {"//emit/tpRegimeIBSCBS", "2"}, {"//det[1]//gIBSCBS/vBC", "880.00"},
        {"//det[1]//gIBSUF/vIBSUF", "0.44"}, {"//det[1]//gIBSMun/vIBSMun", "0.44"}, {"count(//det//gCBS)", "0"},
        {"count(//det//gIBSSN)", "0"}, {"//det[1]//gTribSN/gCBSSN/vCBSSN", "10.93"},
        {"//det[2]//gIBSUF/vIBSUF", "0.09"}, {"//det[2]//gTribSN/gCBSSN/vCBSSN", "5.46"},
        {"//total/IBSCBSTot/gIBS/vIBS", "1.06"}, {"//total/IBSCBSTot/gTribSN/vCBSSN", "16.39"},
        {"//total/vNFTot", "1501.06"}}},
      {"opção pelo regime regular", "3", 3, 3,
       {{"//emit/CRT", "1"}, {"//emit/tpRegimeIBSCBS", "3"}, {"count(//det//gTribSN)", "0"},
        {"//det[1]//gIBSCBS/vBC", "1000.00"}, {"//det[1]//gIBSUF/vIBSUF", "0.50"}, {"//det[1]//gCBS/vCBS", "88.00"},
        {"//det[2]//gCBS/gRed/pAliqEfet", "3.5200"}, {"//det[2]//gCBS/vCBS", "17.60"},
        {"count(//total/IBSCBSTot/gTribSN)", "0"}, {"//total/vNFTot", "1606.80"}}},
  };
  InstalaCertificado(ssltest::Padrao());
  int codigo = 5200;
  for (const auto& r : regimes) {
    SCOPED_TRACE(r.nome);
    emissor_.Desfaz();
    emissor_.Prepara(con_->root, *dao_, empresa_, {{"TIPOIMPOSTO", r.tipoImposto}});
    InstalaCertificado(ssltest::Padrao());
    LimpaSimples();
    if (r.periodo) Periodo(semestre, r.periodo);
    Partilha(mes, "01", "7.19", "0.40", "15.20");
    qv::core::TDAOConexao::NovaAcao();
    const Variant camiseta = Produto(++codigo, "CAMISETA", "000", "000001", "01");
    const Variant arroz = Produto(++codigo, "ARROZ", "200", "200034", "01");
    std::string arquivo;
    auto nota = Venda(std::nullopt, camiseta, arroz, r.tpRegime != 2);
    EXPECT_EQ(nota->GetCampo("TPREGIMEIBSCBS").AsInteger(), r.tpRegime);
    auto lida = Envia(*nota, arquivo, std::string("simples-") + r.tipoImposto + std::to_string(r.tpRegime));
    ASSERT_EQ(lida->GetCampo("STATUS").AsString(), "A") << relatorio_ << Caixas();
    std::string saida;
    EXPECT_TRUE(ValidaNoProjeto(arquivo, saida)) << saida;
    EXPECT_TRUE(AssinaturaConfere(arquivo)) << arquivo;
    for (const auto& [caminho, valor] : r.esperados) EXPECT_EQ(ValorXpath(arquivo, caminho), valor) << caminho;
    if (r.tpRegime == 1) {
      // The DANFE shows the DAS's IBS and CBS beside the regular ones.
      const fs::path pasta = con_->root / "danfe-simples";
      fs::create_directories(pasta);
      TNFeUtils::SetEscolhePasta([&](const std::string&) { return pasta.string() + "/"; });
      ui_->answer(false);
      TNFeUtils(false, false).ExportarPDF(lida->GetCampo("CODIGO").AsInt64());
      TNFeUtils::SetEscolhePasta({});
      const std::string pdf = (pasta / (lida->GetCampo("CHAVEACESSO").AsString() + "-NFE" +
                                        lida->GetCampo("NUMERONFE").AsString() + "-1.pdf")).string();
      ASSERT_TRUE(fs::exists(pdf));
      const std::string texto = Executa("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
      for (const char* parte : {"IBS NO DAS (SN)", "0,43", "CBS NO DAS (SN)", "16,39", "TOTAL C/ IBS/CBS/IS", "1.500,00"})
        EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
      // The same company's note of 3 January carries no group, nor its regime.
      auto dia3 = Venda(qv::data::Date(2027, 1, 3), camiseta, arroz, true);
      const std::string gerado = NoSeuDia(*dia3, "2027-01-03T10:05:00-03:00", "simples-dia-3");
      EXPECT_EQ(ValorXpath(gerado, "count(//det//IBSCBS)"), "0");
      EXPECT_EQ(ValorXpath(gerado, "count(//emit/tpRegimeIBSCBS)"), "0");
      fs::remove(gerado);
    }
    fs::remove(arquivo);
  }
  LimpaSimples();
}

// A Simples Nacional company's note of a month whose DAS shares the accountant has not given is refused
// before anything is built or sent, naming the month and where to type them; it stays saved, unsent.
// Once the month is typed, the same note (computed again on saving) goes.
TEST_F(NFeReformaTest, ASimplesNoteOfAMonthWithoutTheSharesIsRefusedNamingTheMonth) {
  emissor_.Desfaz();
  emissor_.Prepara(con_->root, *dao_, empresa_, {{"TIPOIMPOSTO", "3"}});
  InstalaCertificado(ssltest::Padrao());
  LimpaSimples();
  const qv::data::Date hoje = dfe::Data(dfeAuxiliar::AgoraNaUF("SP")).AsDateTime().GetDate();
  char mes[8];
  std::snprintf(mes, sizeof mes, "%02d/%04d", hoje.Mes(), hoje.Ano());
  // Another month's shares do not stand for this one's.
  Partilha(qv::data::Date(hoje.Ano() - 1, 12, 1), "01", "7.19", "0.40", "15.20");
  qv::core::TDAOConexao::NovaAcao();
  const Variant camiseta = Produto(5701, "CAMISETA", "000", "000001", "01");
  const Variant arroz = Produto(5702, "ARROZ", "200", "200034", "01");
  auto nota = Venda(std::nullopt, camiseta, arroz, true);
  const int recebidas = Sefaz().sefaz->envios();
  try {
    TNFeUtils(false, false).Enviar(*nota, false, false);
    ADD_FAILURE() << "a note of a month without the DAS shares was sent";
  } catch (const qv::core::AppError& e) {
    const std::string texto = e.what();
    EXPECT_NE(texto.find(std::string("Não há a partilha do DAS do IBS e da CBS de ") + mes +
                         " para a atividade 01 do Simples Nacional (cAtivSN): informe-a em Utilitários › Partilha do DAS"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("A nota continua gravada e não foi enviada."), std::string::npos) << texto;
  }
  EXPECT_EQ(Rele(*nota)->GetCampo("STATUS").AsString(), "G");
  EXPECT_EQ(Sefaz().sefaz->envios(), recebidas) << "nothing reached the authority";
  Partilha(qv::data::Date(hoje.Ano(), hoje.Mes(), 1), "01", "7.19", "0.40", "15.20");
  qv::core::TDAOConexao::NovaAcao();
  auto gravada = Rele(*nota);
  qv::nfe::CalculaIbsCbsDaNota(*gravada);
  gravada->Atualiza();
  std::string arquivo;
  auto lida = Envia(*gravada, arquivo, "simples-mes-informado");
  EXPECT_EQ(lida->GetCampo("STATUS").AsString(), "A") << relatorio_ << Caixas();
  EXPECT_EQ(ValorXpath(arquivo, "//total/IBSCBSTot/gTribSN/vCBSSN"), "16.39");
  fs::remove(arquivo);
  LimpaSimples();
}

// A credit note (finNFe 5, "Redução de valores", tpNFCredito 04) over an authorised sale: an entry
// (tpNF 0), referencing the sale's key, carrying the IBS and the CBS alone (no ICMS, IPI, PIS, COFINS:
// rule B25-80), paid with nothing; authorised. Its CBS on a reduction of 100.00 of the camiseta:
// 100 x 8.8 % = 8.80, IBS 0.05 + 0.05. A credit note without its kind is refused before sending.
TEST_F(NFeReformaTest, ACreditNoteReferencesTheSaleAndCarriesTheIbsAndCbsAlone) {
  InstalaCertificado(ssltest::Padrao());
  const Variant camiseta = Produto(5301, "CAMISETA", "000", "000001");
  const Variant arroz = Produto(5302, "ARROZ", "200", "200034");
  std::string arquivo;
  auto venda = Venda(std::nullopt, camiseta, arroz);
  auto autorizada = Envia(*venda, arquivo, "venda");
  ASSERT_EQ(autorizada->GetCampo("STATUS").AsString(), "A");
  const std::string chave = autorizada->GetCampo("CHAVEACESSO").AsString();

  TNFe n;
  Cabecalho(n);
  n.SetCampo("CODEMPRESA", Variant(empresa_));
  n.SetCampo("FINALIDADENOTA", Variant(5));
  n.SetCampo("TIPOOPERACAO", Variant(0));
  n.SetCampo("NATUREZAOPERACAO", Variant("NOTA DE CRÉDITO"));
  n.SetCampo("INDFINAL", Variant(0));
  n.SetCampo("MODALIDADEFRETE", Variant(9));
  n.SetCampo("VERSAOPROC", Variant("Quorvane 1.0"));
  n.SetCampo("INDICACAODESTINO", Variant(2));
  const std::int64_t cfop = Cfop("2.949");
  n.SetCampo("CODCFOP", Variant(cfop));
  const qv::data::DateTime agora = dfe::Data(dfeAuxiliar::AgoraNaUF("SP")).AsDateTime();
  n.SetCampo("HORAEMISSAO", Variant(agora.GetTime().ToString()));
  n.SetCampo("DATAHORAEMISSAO", Variant(agora));
  n.SetCampo("DATAHORASAIDAENTRADA", Variant(agora));
  auto i = Item(1);
  i->SetCampo("CODPRODUTO", camiseta);
  i->SetCampo("CODCFOP", Variant(cfop));
  for (const char* v : {"QUANTIDADE", "QUANTIDADETRIBUTADA"}) i->SetCampo(v, Reais(100));
  for (const char* v : {"VALORUNITARIO", "VALORTOTAL"}) i->SetCampo(v, Reais(10000));
  for (const char* v : {"VALORBCICMS", "ALIQUOTAICMS", "VALORICMS"}) i->SetCampo(v, Reais(0));
  i->SetCampo("INDICADORTOTAL", Variant(1));
  n.ListItem.push_back(i);
  for (const char* t : {"TOTALPRODUTOS", "TOTALNOTA"}) n.SetCampo(t, Reais(10000));
  for (const char* t : {"TOTALBCICMS", "TOTALICMS"}) n.SetCampo(t, Reais(0));
  auto ref = Linha("TNFeReferenciada");
  ref->SetCampo("CHAVENFEREFERENCIADA", Variant(chave));
  ref->SetCampo("TIPODOCUMENTO", Variant(1));
  ref->SetCampo("CODIGODOCUMENTOREF", autorizada->GetCampo("CODIGO"));
  n.ListNFeReferenciada.push_back(ref);
  auto pg = Linha("TNFeFormaPagamento");
  pg->SetCampo("TIPOPAGAMENTO", Variant("90"));
  pg->SetCampo("VALOR", Reais(0));
  n.ListFormaPagamentoNFe.push_back(pg);
  qv::nfe::CalculaIbsCbsDaNota(n);
  n.Insere();
  auto credito = Rele(n);

  // Without its kind: refused before anything is built, the note kept as it was.
  try {
    TNFeUtils(false, false).Enviar(*credito, false, false);
    ADD_FAILURE() << "a credit note without its kind was sent";
  } catch (const qv::core::AppError& e) {
    EXPECT_NE(std::string(e.what()).find("Informe o tipo da nota de crédito"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Rele(*credito)->GetCampo("STATUS").AsString(), "G");

  credito->SetCampo("TIPONOTACREDITO", Variant(4));
  credito->Atualiza();
  auto lida = Envia(*credito, arquivo, "credito");
  ASSERT_EQ(lida->GetCampo("STATUS").AsString(), "A") << relatorio_ << Caixas();
  Confere(arquivo);
  const std::pair<const char*, const char*> esperados[] = {
      {"//ide/finNFe", "5"},         {"//ide/tpNF", "0"},
      {"//ide/tpNFCredito", "04"},   {"//ide/NFref/refNFe", chave.c_str()},
      {"count(//det//ICMS)", "0"},   {"count(//det//PIS)", "0"},
      {"//det[1]//gIBSCBS/vBC", "100.00"}, {"//det[1]//gCBS/vCBS", "8.80"},
      {"//det[1]//gIBSUF/vIBSUF", "0.05"}, {"//pag/detPag/tPag", "90"}};
  for (const auto& [caminho, valor] : esperados) EXPECT_EQ(ValorXpath(arquivo, caminho), valor) << caminho;
  fs::remove(arquivo);
}

// A note of a year whose rates no table holds (2031) is refused before anything is built or sent,
// naming the tax and the year and where to load it; it stays saved, unsent.
TEST_F(NFeReformaTest, ANoteOfAYearWithoutItsRateIsRefusedNamingTheTaxAndTheYear) {
  InstalaCertificado(ssltest::Padrao());
  const Variant camiseta = Produto(5401, "CAMISETA", "000", "000001");
  const Variant arroz = Produto(5402, "ARROZ", "200", "200034");
  auto nota = Venda(qv::data::Date(2031, 1, 6), camiseta, arroz);
  const int recebidas = Sefaz().sefaz->envios();
  try {
    TNFeUtils(false, false).Enviar(*nota, false, false);
    ADD_FAILURE() << "a note of 2031 was sent";
  } catch (const qv::core::AppError& e) {
    const std::string texto = e.what();
    EXPECT_NE(texto.find("Não há alíquota da CBS para 2031 (vigente em 06/01/2031)"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Não há alíquota do IBS estadual para 2031"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Utilitários › Tabelas Oficiais"), std::string::npos) << texto;
    EXPECT_NE(texto.find("A nota continua gravada e não foi enviada."), std::string::npos) << texto;
  }
  EXPECT_EQ(Rele(*nota)->GetCampo("STATUS").AsString(), "G");
  EXPECT_EQ(Sefaz().sefaz->envios(), recebidas) << "nothing reached the authority";
}

}  // namespace

namespace {

// A rate loaded while the program runs reaches the next note without a new start, as the loader of
// Utilitários › Tabelas Oficiais leaves the table (its rows added, the auxiliary tables' version moved;
// the load through the window itself is the next test's): a note of 2030 is refused for want of the CBS's rate of
// 2030; once loaded (8.7 %, of a test act), that same note, computed without it, is refused naming the
// rate it holds and the one in force, and the next note of 2030 takes it: 880 x 8.7 % = 76.56, the
// state's IBS at the 0.05 % loaded with it, 0.44 (built, valid against 010e; not sent, being dated
// ahead of the authority's clock).
TEST_F(NFeReformaTest, ARateLoadedWhileTheProgramRunsReachesTheNextNote) {
  InstalaCertificado(ssltest::Padrao());
  const auto carrega = [](const std::string& sql) {
    qvtest::ownerSql(*qvtest::serverEnv(), sql + "; UPDATE auxiliares.versao_auxiliares SET vxa_cd_aliquotaibscbs = "
                                                 "coalesce(vxa_cd_aliquotaibscbs, 0) + 1");
  };
  carrega("DELETE FROM auxiliares.aliquota_ibscbs WHERE aib_dt_inicio = DATE '2030-01-01'");
  qv::core::TDAOConexao::NovaAcao();
  const Variant camiseta = Produto(5501, "CAMISETA", "000", "000001");
  const Variant arroz = Produto(5502, "ARROZ", "200", "200034");
  const qv::data::Date dia(2030, 1, 7);
  auto antiga = Venda(dia, camiseta, arroz);
  const auto gera = [](TNFe& n) -> std::string {
    try {
      TNFeUtils(false, false).Gerar(n, false);
    } catch (const qv::core::AppError& e) {
      return e.what();
    }
    return {};
  };
  EXPECT_NE(gera(*antiga).find("Não há alíquota da CBS para 2030"), std::string::npos);

  carrega("INSERT INTO auxiliares.aliquota_ibscbs (aib_cd_aliquota, aib_ds_tributo, aib_ds_uf, aib_cd_municipio, "
          "aib_dt_inicio, aib_dt_fim, aib_pc_aliquota, aib_ds_ato) SELECT coalesce((SELECT max(aib_cd_aliquota) FROM "
          "auxiliares.aliquota_ibscbs), 0) + n, t, NULL, NULL, DATE '2030-01-01', DATE '2030-12-31', p, "
          "'Ato de teste da suíte' FROM (VALUES (1, 'CBS', 8.7), (2, 'IBSUF', 0.05), (3, 'IBSMUN', 0.05)) AS v(n, t, p)");
  qv::core::TDAOConexao::NovaAcao();
  const std::string recusa = gera(*antiga);
  EXPECT_NE(recusa.find("Item 1: a alíquota da CBS gravada (0,00%) não é a vigente em 07/01/2030 (8,70%)"),
            std::string::npos)
      << recusa;
  EXPECT_EQ(recusa.find("Não há alíquota"), std::string::npos) << recusa;

  qv::core::TDAOConexao::NovaAcao();
  auto nova = Venda(dia, camiseta, arroz);
  TNFeUtils utils(false, false);
  ASSERT_NO_THROW(utils.Gerar(*nova, false));
  const std::string arquivo = ArquivoXml(utils.NFe().NotasFiscais()[0].XMLAssinado(), "2030");
  int codigo = -1;
  const std::string saida =
      Executa("xmllint", {"--noout", "--schema", QV_SCHEMAS_010E "/nfe_v4.00.xsd", QString::fromStdString(arquivo)}, &codigo);
  EXPECT_EQ(codigo, 0) << saida;
  EXPECT_EQ(ValorXpath(arquivo, "//det[1]//gCBS/pCBS"), "8.7000");
  EXPECT_EQ(ValorXpath(arquivo, "//det[1]//gCBS/vCBS"), "76.56");
  EXPECT_EQ(ValorXpath(arquivo, "//det[1]//gIBSUF/vIBSUF"), "0.44");
  fs::remove(arquivo);
  carrega("DELETE FROM auxiliares.aliquota_ibscbs WHERE aib_dt_inicio = DATE '2030-01-01'");
}

}  // namespace

namespace {

// The CBS's reference rate of 2027 as an installation gets it: a resolution of the Senate fixes it (Lei
// Complementar 214/2025, art. 349) and the operator loads it through Utilitários › Tabelas Oficiais, as
// a user does, at a workstation of the network that operates the installation (rede_operadora: the
// fixture's network 1) logged in as a user who holds the window's right "Carregar"; at another company's
// session, without a restart, its next action refuses to send the note computed before at the old rate,
// naming both, and its next note takes the new one. No act of the published texts
// fixes the figure, so the file is a test act's: 8.65 % from 1 December 2027 (over the development
// rate of the whole year, 8.8 %, that the fixture holds; no other note of the suite is dated in
// December 2027), while the state's and the municipality's IBS stay at art. 344's 0.05 %.
// The row the server keeps is read by SQL against the file; the note's XML by xmllint, valid against
// package 010e and passing the authority's rules on its day. Worked by hand (base: the item less its ICMS
// of 12 %, PIS and COFINS ended; rule UB16-10; pCBS to four places, rule UB28-10):
//   camiseta (000/000001): 1000 - 120 = 880; CBS 880 x 8.65 % = 76.12
//   arroz (200/200034, Annex VII, 60 % off): 500 - 60 = 440; effective 8.65 x 0.4 = 3.46 %; CBS 15.22
//   the note's CBS 91.34; before the load the same sale took 8.8 %: 77.44 and 15.49.
TEST_F(NFeReformaTest, TheCbsRateOf2027LoadedThroughTheTablesWindowIsTheNextNotesRate) {
  InstalaCertificado(ssltest::Padrao());
  const auto comoDono = [](const std::string& sql) { return qvtest::ownerSql(*qvtest::serverEnv(), sql); };
  const std::string retira =
      "DELETE FROM auxiliares.aliquota_ibscbs WHERE aib_ds_tributo = 'CBS' AND aib_dt_inicio = DATE '2027-12-01'; "
      "UPDATE auxiliares.versao_auxiliares SET vxa_cd_aliquotaibscbs = coalesce(vxa_cd_aliquotaibscbs, 0) + 1";
  comoDono(retira);
  const Variant camiseta = Produto(5601, "CAMISETA", "000", "000001");
  const Variant arroz = Produto(5602, "ARROZ", "200", "200034");
  const qv::data::Date dia(2027, 12, 15);
  auto antes = Venda(dia, camiseta, arroz);
  std::string arquivo = NoSeuDia(*antes, "2027-12-15T10:05:00-03:00", "cbs-antes");
  EXPECT_EQ(ValorXpath(arquivo, "//det[1]//gCBS/pCBS"), "8.8000");
  EXPECT_EQ(ValorXpath(arquivo, "//det[1]//gCBS/vCBS"), "77.44");
  fs::remove(arquivo);

  // The operator's company, in the operating network, and its user with the right to load.
  const std::int64_t operadora = qvnettest::NovaEmpresa(700000), usuario = operadora * 10 + 1;
  const std::string o = std::to_string(operadora), u = std::to_string(usuario);
  const std::string tabela = (fs::temp_directory_path() / (qvtest::uniqueName("cbs-2027") + ".csv")).string();
  struct Desfaz {
    std::function<void()> f;
    ~Desfaz() { f(); }
  } desfaz{[&] {
    qv::core::gui::SetPermissao(nullptr);
    sessao_->empresa = empresa_;
    try {
      comoDono(retira + "; DELETE FROM public.sistema_permissao WHERE spe_cd_usuario = " + u +
               "; DELETE FROM sigilo.usuario_credencial WHERE usu_cd_usuario = " + u +
               "; DELETE FROM public.usuario WHERE usu_cd_usuario = " + u +
               "; DELETE FROM public.empresa_configuracao WHERE emc_cd_empresa = " + o +
               "; DELETE FROM public.empresa WHERE emp_cd_empresa = " + o);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the operator's rows stay: " << e.what();
    }
    fs::remove(tabela);
  }};
  comoDono("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + o + ", 'OPERADORA', 1); "
           "INSERT INTO public.usuario (usu_cd_usuario, usu_cd_codigo_externo, usu_ds_nome, usu_ds_login, usu_cd_empresa, "
           "usu_fl_status, usu_fl_excluido) VALUES (" + u + ", 1, 'OPERADOR', 'OPERADOR', " + o + ", 'S', 'N'); "
           "INSERT INTO public.sistema_permissao (spe_cd_permissao, spe_cd_usuario, spe_cd_modulo, spe_cd_rotina, "
           "spe_fl_permissao) VALUES (nextval('public.sistema_permissao_spe_cd_permissao_seq'), " + u + ", 617, 2, 1)");
  qvtest::definePassword(*env_, operadora, "OPERADOR", "SENHA-DO-OPERADOR");
  // The act's file as the operator saved it, with the window's header and the user's dates and commas.
  std::ofstream(tabela) << "Tributo;UF;Município;Início;Fim;Alíquota;Ato\n"
                           "CBS;;;01/12/2027;31/12/2027;8,65;Resolução do Senado Federal de teste, de 2027\n";

  {
    sessao_->empresa = operadora;
    ASSERT_EQ(qv::app::TControleLogin::Verifica(operadora, "OPERADOR", "SENHA-DO-OPERADOR").resultado,
              qv::app::TVerificacaoLogin::Resultado::Aceito);
    qv::core::gui::InstalaServicosGui();
    // The workstation's own check of the right lets every action through; the server checks the user's.
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::app::TForm_Utilitario_Tabelas_Oficiais janela;
    janela.resize(1024, 640);
    janela.show();
    QApplication::processEvents();
    ASSERT_TRUE(janela.BotaoCarregar()->isEnabled()) << janela.findChild<QLabel*>("lblMotivo")->text().toStdString();
    const int linha = janela.Tabela()->findText("Alíquotas do IBS (estadual e municipal) e da CBS, por período e ato");
    ASSERT_GE(linha, 0);
    janela.Tabela()->setCurrentIndex(linha);
    QTest::keyClicks(janela.Arquivo(), QString::fromStdString(tabela));
    ui_->answer(true);
    QTest::mouseClick(janela.BotaoCarregar(), Qt::LeftButton);
    QApplication::processEvents();
    const std::string resultado = janela.Resultado()->toPlainText().toStdString();
    EXPECT_NE(resultado.find("ALIQUOTAIBSCBS: 1 registros lidos."), std::string::npos) << resultado << Caixas();
    EXPECT_NE(resultado.find("1 incluídos, 0 alterados, 0 fora de vigência"), std::string::npos) << resultado;
    EXPECT_EQ(ui_->pendingAnswers(), 0) << "the load was confirmed";
  }
  qv::core::gui::SetPermissao(nullptr);
  sessao_->empresa = empresa_;
  // The row as the server keeps it is the file's line, the load the operator's from the window.
  const auto rows = comoDono(
      "SELECT aib_ds_uf IS NULL AND aib_cd_municipio IS NULL, to_char(aib_dt_fim, 'DD/MM/YYYY'), "
      "to_char(aib_pc_aliquota, 'FM990.00'), aib_ds_ato FROM auxiliares.aliquota_ibscbs WHERE aib_ds_tributo = 'CBS' "
      "AND aib_dt_inicio = DATE '2027-12-01'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"t", "31/12/2027", "8.65", "Resolução do Senado Federal de teste, de 2027"}));
  EXPECT_EQ(comoDono("SELECT count(*) FROM sigilo.carga_tabela_oficial WHERE cto_ds_tabela = 'ALIQUOTAIBSCBS' AND "
                     "cto_fl_origem = 'janela' AND cto_cd_usuario = " + u)[0][0],
            "1");

  // At the company's session, its next action: the note computed before the load is not sent, naming
  // the rate it holds and the one now in force; its next note of December takes the loaded one.
  qv::core::TDAOConexao::NovaAcao();
  try {
    TNFeUtils(false, false).Gerar(*antes, false);
    ADD_FAILURE() << "a note of the old rate was built";
  } catch (const qv::core::AppError& e) {
    EXPECT_NE(std::string(e.what()).find("Item 1: a alíquota da CBS gravada (8,80%) não é a vigente em 15/12/2027 (8,65%)"),
              std::string::npos)
        << e.what();
  }
  qv::core::TDAOConexao::NovaAcao();
  auto depois = Venda(dia, camiseta, arroz);
  arquivo = NoSeuDia(*depois, "2027-12-15T10:05:00-03:00", "cbs-depois");
  const std::pair<const char*, const char*> esperados[] = {
      {"//det[1]//gIBSCBS/vBC", "880.00"},          {"//det[1]//gCBS/pCBS", "8.6500"},
      {"//det[1]//gCBS/vCBS", "76.12"},             {"//det[2]//gIBSCBS/vBC", "440.00"},
      {"//det[2]//gCBS/gRed/pRedAliq", "60.0000"},  {"//det[2]//gCBS/gRed/pAliqEfet", "3.4600"},
      {"//det[2]//gCBS/vCBS", "15.22"},             {"//total/IBSCBSTot/gCBS/vCBS", "91.34"},
      {"//det[1]//gIBSUF/pIBSUF", "0.0500"},        {"//det[1]//gIBSMun/pIBSMun", "0.0500"}};
  for (const auto& [caminho, valor] : esperados) EXPECT_EQ(ValorXpath(arquivo, caminho), valor) << caminho;
  fs::remove(arquivo);
  // A note of November keeps the year's rate.
  qv::core::TDAOConexao::NovaAcao();
  auto novembro = Venda(qv::data::Date(2027, 11, 30), camiseta, arroz);
  arquivo = NoSeuDia(*novembro, "2027-11-30T10:05:00-03:00", "cbs-novembro");
  EXPECT_EQ(ValorXpath(arquivo, "//det[1]//gCBS/pCBS"), "8.8000");
  fs::remove(arquivo);
}

// The issuer's IBS/CBS events of today's authorised sale go to the authority's SVRS and are recorded
// with its answer. Today's sale (above): the shirt, 1 of 1, IBS 0.88 (0.44 + 0.44) and CBS 77.44; the
// rice, 1 of 1, IBS 0.18 and CBS 15.49.
// - the full payment (112110) is registered under sequence 1;
// - the shirt lost in the transport the company contracted (112130), whole: IBS 0.88 and CBS 77.44, with
//   the purchases' credit it reverses (0.40 and 35.00), is registered;
// - the rice not supplied (112140) asked at a CBS of 15.50, above the note's 15.49, is refused by rule
//   1098 and recorded as refused; half of it (0.5: IBS 0.09, CBS 7.75 by the line's share) then takes
//   sequence 1 again, the refused one not counting, and is registered;
// - an item the note lacks (3) is refused by rule 1096; the recipient's event (211130) of a note whose
//   recipient is another company by rule 575.
// A registered event is kept as the authority answered it (its processed event, which the schema check
// passed) with its protocol and the items' text.
TEST_F(NFeReformaTest, TheIssuersIbsCbsEventsOfAnAuthorisedSaleAreRegisteredOrRefusedByTheirRules) {
  using namespace dfeConversao;
  InstalaCertificado(ssltest::Padrao());
  const Variant camiseta = Produto(5101, "CAMISETA", "000", "000001");
  const Variant arroz = Produto(5102, "ARROZ", "200", "200034");
  auto hoje = Venda(std::nullopt, camiseta, arroz);
  std::string arquivo;
  auto nota = Envia(*hoje, arquivo, "eventos");
  ASSERT_EQ(nota->GetCampo("STATUS").AsString(), "A") << relatorio_;
  fs::remove(arquivo);
  const std::int64_t codigo = nota->GetCampo("CODIGO").AsInt64();
  const std::string chave = nota->GetCampo("CHAVEACESSO").AsString();
  const auto linhas = qv::nfe::LinhasDaNFe(nota->GetCampo("XML").AsString());
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].vIBS, 0.88);
  EXPECT_EQ(linhas[1].vCBS, 15.49);

  auto envia = [&](TpcnTpEvento tipo, std::vector<::nfe::TItemEventoIbsCbs> itens) {
    qv::nfe::PedidoEventoIbsCbs p;
    p.tipo = tipo;
    p.chave = chave;
    p.codigoNFe = codigo;
    p.itens = std::move(itens);
    return TNFeUtils(false, false).EnviarEventoIbsCbs(p);
  };
  auto r = envia(tePagamentoIntegralIbsCbs, {});
  EXPECT_TRUE(r.Registrado()) << r.cStat << " " << r.xMotivo;
  EXPECT_EQ(r.sequencia, 1);
  EXPECT_EQ(r.nProt.size(), 15u);

  auto perda = qv::nfe::ItemDoEvento(tePerecimentoFornecedor, linhas[0], 1);
  EXPECT_EQ(perda.vIBS.Formata(2), "0,88");
  EXPECT_EQ(perda.vCBS.Formata(2), "77,44");
  perda.vIBSEstorno = *qv::data::Currency::Parse("0.40");
  perda.vCBSEstorno = *qv::data::Currency::Parse("35.00");
  r = envia(tePerecimentoFornecedor, {perda});
  EXPECT_TRUE(r.Registrado()) << r.cStat << " " << r.xMotivo;

  auto naoFornecido = qv::nfe::ItemDoEvento(teFornecimentoNaoRealizado, linhas[1], 1);
  naoFornecido.vCBS = *qv::data::Currency::Parse("15.50");
  r = envia(teFornecimentoNaoRealizado, {naoFornecido});
  EXPECT_EQ(r.cStat, 1098) << r.xMotivo;
  EXPECT_NE(r.xMotivo.find("valor da CBS do item"), std::string::npos) << r.xMotivo;
  const auto metade = qv::nfe::ItemDoEvento(teFornecimentoNaoRealizado, linhas[1], 0.5);
  EXPECT_EQ(metade.vIBS.Formata(2), "0,09");
  EXPECT_EQ(metade.vCBS.Formata(2), "7,75");
  r = envia(teFornecimentoNaoRealizado, {metade});
  EXPECT_TRUE(r.Registrado()) << r.cStat << " " << r.xMotivo;
  EXPECT_EQ(r.sequencia, 1);

  auto semItem = metade;
  semItem.nItem = 3;
  EXPECT_EQ(envia(teFornecimentoNaoRealizado, {semItem}).cStat, 1096);
  EXPECT_EQ(envia(teImobilizacaoItem, {qv::nfe::ItemDoEvento(teImobilizacaoItem, linhas[0], 1)}).cStat, 575);

  auto valor = [](const std::string& sql) { return qv::core::GatewaySQL().ValorImediato(sql, "TNFe").AsString(); };
  EXPECT_EQ(valor("SELECT string_agg(concat_ws('|', eib_ds_tipo, eib_nr_sequencia, eib_nr_status, "
                  "length(eib_ds_protocolo), eib_tx_xml IS NOT NULL), ';' ORDER BY eib_cd_evento) "
                  "FROM nfe_evento_ibscbs WHERE eib_cd_nfe = " + std::to_string(codigo)),
            "112110|1|135|15|t;112130|1|135|15|t;112140|1|1098|f;112140|1|135|15|t;112140|2|1096|f;211130|1|575|f");
  const std::string xml = valor("SELECT eib_tx_xml FROM nfe_evento_ibscbs WHERE eib_cd_nfe = " + std::to_string(codigo) +
                                " AND eib_ds_tipo = '112130'");
  for (const char* parte : {"<procEventoNFe", "<tpEvento>112130</tpEvento>",
                            "<descEvento>Perecimento, perda, roubo ou furto durante o transporte contratado pelo "
                            "fornecedor</descEvento>",
                            "<gPerecimento nItem=\"1\"><vIBS>0.88</vIBS><vCBS>77.44</vCBS><gControleEstoque>"
                            "<qPerecimento>1.0000</qPerecimento><uPerecimento>",
                            "<vIBS>0.40</vIBS><vCBS>35.00</vCBS></gControleEstoque>", "<cStat>135</cStat>"})
    EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
  EXPECT_EQ(valor("SELECT eib_tx_detalhe FROM nfe_evento_ibscbs WHERE eib_cd_nfe = " + std::to_string(codigo) +
                  " AND eib_ds_tipo = '112140' AND eib_nr_status = 135"),
            "Item 2: 0,5000 UN, IBS 0,09, CBS 7,75");
  EXPECT_FALSE(Sefaz().sefaz->eventoIbsCbsRegistrado(chave, "112110", 1).empty());
  EXPECT_TRUE(Sefaz().sefaz->eventoIbsCbsRegistrado(chave, "112140", 2).empty());
}

}  // namespace

