// The recipient manifest against the local distribution service and authority, the application
// server and PostgreSQL: pages stored by key with their situations, paging that never asks an NSU
// twice, the missing-NSU pass, the confirmation event, the download of a confirmed note and the
// hour the server keeps between two queries.
#include "purchases/mde/MDeUtils.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTableView>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/gui/tests/PermiteTudo.h"
#include "fiscal/nfe/envio/tests/NFeEnvioFixture.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Documentos.h"
#include "purchases/janelas/Form_Cadastro_MDe.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"
#include "purchases/janelas/JanelasCompras.h"
#include "core/gui/Permissao.h"
#include "purchases/xml/NFeFornecedor.h"
#include "purchases/xml/tests/NFeFornecedorTeste.h"

namespace qv::compras {
namespace {

using qv::core::TClasseBase;
using qv::data::Variant;
using qvenviotest::Sefaz;

const char* const kNs = "http://www.portalfiscal.inf.br/nfe";
const std::string kEmitente = "11444777000161";

// A key of model 55 issued by `cnpj` with the check digit.
std::string Chave(const std::string& cnpj, int numero) {
  char meio[32];
  std::snprintf(meio, sizeof meio, "55001%09d1%08d", numero, numero + 7);
  const std::string k43 = "352612" + cnpj + meio;
  int dv = 0;
  qv::text::DigitoChave(k43, dv);
  return k43 + std::to_string(dv);
}

std::string ResNFe(const std::string& chave, const char* nome, const char* valor, int sit = 1) {
  return std::string("<resNFe versao=\"1.01\" xmlns=\"") + kNs + "\"><chNFe>" + chave + "</chNFe><CNPJ>" +
         chave.substr(6, 14) + "</CNPJ><xNome>" + nome + "</xNome><IE>110042490114</IE><dhEmi>2026-12-10T10:00:00-03:00"
         "</dhEmi><tpNF>1</tpNF><vNF>" + valor + "</vNF><digVal>AAAA</digVal><dhRecbto>2026-12-10T10:00:05-03:00"
         "</dhRecbto><nProt>135260000000001</nProt><cSitNFe>" + std::to_string(sit) + "</cSitNFe></resNFe>";
}

std::string ResEvento(const std::string& chave, const char* tipo) {
  return std::string("<resEvento versao=\"1.01\" xmlns=\"") + kNs + "\"><cOrgao>35</cOrgao><CNPJ>" +
         chave.substr(6, 14) + "</CNPJ><chNFe>" + chave + "</chNFe><dhEvento>2026-12-11T09:00:00-03:00</dhEvento>"
         "<tpEvento>" + tipo + "</tpEvento><nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento><dhRecbto>"
         "2026-12-11T09:00:02-03:00</dhRecbto><nProt>135260000000002</nProt></resEvento>";
}

std::string ProcEvento(const std::string& chave, const char* tipo) {
  return std::string("<procEventoNFe versao=\"1.00\" xmlns=\"") + kNs + "\"><evento versao=\"1.00\"><infEvento Id=\"ID" +
         tipo + chave + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>" + chave.substr(6, 14) + "</CNPJ><chNFe>" +
         chave + "</chNFe><dhEvento>2026-12-11T09:00:00-03:00</dhEvento><tpEvento>" + tipo +
         "</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>"
         "Cancelamento</descEvento><nProt>135260000000001</nProt><xJust>Cancelada por erro de digitacao</xJust>"
         "</detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
         "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>" + chave +
         "</chNFe><tpEvento>" + tipo + "</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-11T09:00:03-03:00"
         "</dhRegEvento><nProt>135260000000003</nProt></infEvento></retEvento></procEventoNFe>";
}

class MDeUtilsTest : public qvenviotest::NFeEnvioTest {
 protected:
  void SetUp() override {
    NFeEnvioTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const auto porta = std::to_string(Sefaz().porta);
    std::ofstream(con_->root / "Conf" / "NFeServicos.ini", std::ios::app)
        << "[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=https://127.0.0.1:" << porta << "/ws/NFeDistribuicaoDFe\n"
        << "RecepcaoEvento_1.00=https://127.0.0.1:" << porta << "/ws/NFeRecepcaoEvento4\n";
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.Manifesto().Setambiente(2);
    cfg.MontaJsonSecao("MANIFESTO");
    cfg.Salva();
    // Of the session's network, the one whose companies it reads.
    qvtest::ownerSql(*env_, qvnettest::InsereRede(sessao_->IDRede()) +
                                "; INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + E() +
                                ", 'EMPRESA TESTE LTDA', " + std::to_string(sessao_->IDRede()) + ") ON CONFLICT DO NOTHING");
    qvtest::ownerSql(*env_, "UPDATE empresa SET emp_ts_consulta_mde = NULL WHERE emp_cd_empresa = " + E());
    // The distribution's NSUs are counted from the fake's own start; begin past what others left.
    inicio_ = Sefaz().sefaz->distribui("resEvento", "", ResEvento(Chave(kEmitente, 1), "110110"));
    MarcaUltimo(inicio_);
  }
  void TearDown() override {
    if (dao_) {
      for (const char* t : {"manifesto_nfe WHERE mnf_cd_empresa", "manifesto_controle_nsu WHERE mcn_cd_empresa",
                            "manifesto_ultimo_nsu WHERE mul_cd_empresa"})
        qvtest::ownerSql(*env_, std::string("DELETE FROM ") + t + " = " + E());
      qvtest::ownerSql(*env_, "DELETE FROM empresa WHERE emp_cd_empresa = " + E());
    }
    NFeEnvioTest::TearDown();
  }
  std::string E() const { return std::to_string(empresa_); }
  // Paging of this company starts after `nsu` (what earlier tests put in the shared fake).
  void MarcaUltimo(long long nsu) {
    qvtest::ownerSql(*env_, "INSERT INTO manifesto_ultimo_nsu (mul_cd_empresa, mul_cd_ambiente, mul_ds_ultnsu) "
                            "VALUES (" + E() + ", 2, '" + std::to_string(nsu) + "')");
  }
  std::string Linha(const std::string& chave) {
    const auto r = qvtest::ownerSql(*env_, "SELECT mnf_cd_situmanifesto || ' ' || mnf_cd_situnfe || ' ' || mnf_ds_razaosocial"
                                           " FROM manifesto_nfe WHERE mnf_cd_empresa = " + E() +
                                           " AND mnf_ds_chaveacesso = '" + chave + "'");
    return r.empty() ? std::string("(nada)") : r[0][0];
  }
  std::string Conta(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env_, sql);
    return r.empty() ? std::string() : r[0][0];
  }
  std::vector<std::string> PedidosDesde(std::size_t n) {
    const auto p = Sefaz().sefaz->pedidosDistribuicao();
    return std::vector<std::string>(p.begin() + static_cast<long>(std::min(n, p.size())), p.end());
  }
  long long inicio_ = 0;
};

TEST_F(MDeUtilsTest, PagesAreStoredByKeyWithTheirSituationsAndNoNsuIsAskedTwice) {
  auto& f = *Sefaz().sefaz;
  const std::string resumo = Chave(kEmitente, 11), completa = Chave(kEmitente, 12), cancelada = Chave(kEmitente, 13),
                    soEvento = Chave(kEmitente, 14), eventoSemNota = Chave(kEmitente, 15);
  f.distribui("resNFe", resumo, ResNFe(resumo, "FORNECEDOR ÁGUA & CIA", "150.00"));
  f.distribui("procNFe", completa,
              teste::NotaFornecedor({"11222333000181", 1, true, 100, [](::nfe::TNFe& n) { n.Ide.nNF = 12; }}));
  f.distribui("resNFe", cancelada, ResNFe(cancelada, "OUTRO FORNECEDOR", "10.00"));
  f.distribui("procEventoNFe", cancelada, ProcEvento(cancelada, "110111"));
  f.distribui("resEvento", soEvento, ResEvento(soEvento, "110111"));
  // The last documents of the service change no record: paging must still move on and stop.
  for (int i = 0; i < 55; ++i) f.distribui("procEventoNFe", eventoSemNota, ProcEvento(eventoSemNota, "110110"));
  const auto antes = f.pedidosDistribuicao().size();
  const auto trafego = qv::platform::httpTrafego();
  {
    TMDeUtils u(false);
    EXPECT_TRUE(u.Consultar({}, false));
  }
  // The 64 rows written (4 notes, 60 control rows) take their keys in their pages' own requests, not
  // one request each (10 requests in all; a key drawn a row would make 74).
  EXPECT_LT((qv::platform::httpTrafego() - trafego).requisicoes, 20u);
  EXPECT_EQ(Linha(resumo), "-99999 1 FORNECEDOR AGUA  CIA");
  EXPECT_EQ(Linha(cancelada), "110111 3 OUTRO FORNECEDOR");
  EXPECT_EQ(Linha(soEvento), "-99999 1 RAZÃO SOCIAL NÃO LOCALIZADA");
  EXPECT_EQ(Linha(eventoSemNota), "(nada)");
  const auto pedidos = PedidosDesde(antes);
  EXPECT_EQ(std::set<std::string>(pedidos.begin(), pedidos.end()).size(), pedidos.size());
  EXPECT_EQ(pedidos.size(), 2u);
  // Every document read is in the control list, integers without leading zeros.
  EXPECT_EQ(Conta("SELECT count(*) FROM manifesto_controle_nsu WHERE mcn_cd_empresa = " + E()), "60");
  EXPECT_EQ(Conta("SELECT count(*) FROM manifesto_controle_nsu WHERE mcn_cd_empresa = " + E() +
                  " AND mcn_ds_nsu LIKE '0%'"),
            "0");
  // A second query finds nothing new and asks from where the first ended.
  const auto ultimo = f.pedidosDistribuicao().size();
  TMDeUtils(false).Consultar({}, false);
  const auto segundo = PedidosDesde(ultimo);
  ASSERT_EQ(segundo.size(), 1u);
  EXPECT_NE(segundo[0], pedidos[0]);
  EXPECT_EQ(Conta("SELECT count(*) FROM manifesto_nfe WHERE mnf_cd_empresa = " + E()), "4");
}

// A supplier hands the authority the note it issued; the distribution gives its summary to the note's
// recipient and to nobody else, and the authority takes a key once.
TEST_F(MDeUtilsTest, ASuppliersNoteHandedToTheAuthorityReachesItsRecipientAlone) {
  auto& f = *Sefaz().sefaz;
  std::string nossa, alheia, motivo;
  // The supplier signs with a certificate of its own CNPJ.
  ssltest::Opcoes o;
  o.subject = "/C=BR/O=TORREFACAO FORNECEDORA LTDA/CN=TORREFACAO FORNECEDORA LTDA:" + kEmitente;
  o.serial = 0x5EF1;
  const ssltest::Certificado fornecedor = ssltest::Gerar(o);
  const auto nota = [&fornecedor](const char* destino, int numero, std::string* chave) {
    return teste::NotaFornecedor({destino, 1, false, 100, [numero](::nfe::TNFe& n) {
      n.Ide.nNF = numero;
      n.Emit.CNPJCPF = kEmitente;
      // A numeric code the layout allows: not the number, no run nor repetition.
      n.Ide.cNF = 40817000 + numero;
    }, &fornecedor}, chave);
  };
  const std::string paraNos = nota("11222333000181", 51, &nossa), paraOutro = nota("44555666000172", 52, &alheia);
  // The rules are the batches' (tested with them); these notes' made-up totals are not the point here.
  f.defineRegras(false);
  const std::string proc = f.recebeNotaDeFornecedor(paraNos, motivo);
  ASSERT_FALSE(proc.empty()) << motivo;
  EXPECT_NE(proc.find("<cStat>100</cStat>"), std::string::npos);
  ASSERT_FALSE(f.recebeNotaDeFornecedor(paraOutro, motivo).empty()) << motivo;
  EXPECT_TRUE(f.recebeNotaDeFornecedor(paraNos, motivo).empty());
  EXPECT_EQ(motivo.substr(0, 3), "204");
  f.defineRegras(true);
  // The user who asked is told of the new note.
  ui_->clear();
  TMDeUtils(false).Consultar({}, true);
  EXPECT_EQ(Linha(nossa).substr(0, 9), "-99999 1 ");
  EXPECT_EQ(Linha(alheia), "(nada)");
  ASSERT_TRUE(ui_->lastBox());
  EXPECT_EQ(ui_->lastBox()->text.toStdString().rfind("Novas Notas Encontradas!", 0), 0u) << ui_->lastBox()->text.toStdString();
  EXPECT_NE(ui_->lastBox()->text.toStdString().find("NFe Número: 51 "), std::string::npos);
}

TEST_F(MDeUtilsTest, AFullNoteAfterASummaryIsAcknowledgedAndAConfirmationIsKept) {
  auto& f = *Sefaz().sefaz;
  const std::string chave = Chave(kEmitente, 21);
  f.distribui("resNFe", chave, ResNFe(chave, "FORNECEDOR", "20.00"));
  TMDeUtils(false).Consultar({}, false);
  EXPECT_EQ(Linha(chave), "-99999 1 FORNECEDOR");
  // Confirmed: the event 135 sets 210200.
  TClasseBase m("TMDe");
  m.SetFiltro("CHAVEACESSO", qv::core::tcIgual, Variant(chave));
  ASSERT_TRUE(m.Read());
  EXPECT_TRUE(TMDeUtils(false).Manifestar(m, 0, {}));
  EXPECT_EQ(f.manifestacao(chave), "210200");
  EXPECT_EQ(Linha(chave), "210200 1 FORNECEDOR");
  // A cancellation received later marks the note cancelled and keeps the confirmation.
  f.distribui("procEventoNFe", chave, ProcEvento(chave, "110111"));
  TMDeUtils(false).Consultar({}, false);
  EXPECT_EQ(Linha(chave), "210200 3 FORNECEDOR");
  // The automatic confirmation sends nothing for a note already confirmed.
  const int eventos = f.eventos();
  TMDeUtils::ManifestarAutomaticamente(chave);
  EXPECT_EQ(f.eventos(), eventos);
  // A note first met as the full note is stored as acknowledged, with the issuer's name.
  std::string completa;
  const std::string nota = teste::NotaFornecedor({"11222333000181", 1, true, 100, [](::nfe::TNFe& n) {
                                                   n.Ide.nNF = 22;
                                                 }},
                                                 &completa);
  f.distribui("procNFe", completa, nota);
  TMDeUtils(false).Consultar({}, false);
  EXPECT_EQ(Linha(completa).substr(0, 9), "210210 1 ") << Linha(completa);
}

TEST_F(MDeUtilsTest, AConfirmedNoteIsDownloadedAndWrittenAsAFile) {
  auto& f = *Sefaz().sefaz;
  std::string chave;
  const std::string completa = teste::NotaFornecedor({"11222333000181", 1, true, 100, [](::nfe::TNFe& n) {
                                                        n.Ide.nNF = 31;
                                                      }},
                                                     &chave);
  f.distribui("resNFe", chave, ResNFe(chave, "FORNECEDOR", "100.25"));
  f.defineNotaCompleta(chave, completa);
  TMDeUtils(false).Consultar({}, false);
  TMDeUtils::ManifestarAutomaticamente(chave);
  EXPECT_EQ(f.manifestacao(chave), "210200");
  TClasseBase m("TMDe");
  m.SetFiltro("CHAVEACESSO", qv::core::tcIgual, Variant(chave));
  ASSERT_TRUE(m.Read());
  TMDeUtils u(false);
  ASSERT_TRUE(u.DownloadXML(m, true)) << ui_->lastBox()->text.toStdString();
  const std::string caminho = u.GravaXml();
  EXPECT_EQ(std::filesystem::path(caminho).filename().string(), "NFe" + chave + ".xml");
  EXPECT_TRUE(std::filesystem::exists(caminho));
  // The file is the supplier's signed note: the import accepts it for this company.
  EXPECT_EQ(LeArquivoNFeFornecedor(caminho, "11.222.333/0001-81").chave, chave);
  // Its DANFE, from the XML the download stored on the record; a page to look at.
  ASSERT_TRUE(m.Read(m.GetCampo("CODIGO").AsString()));
  std::ostringstream pdf;
  ASSERT_TRUE(TMDeUtils(false).Imprime(m, &pdf));
  ASSERT_EQ(pdf.str().rfind("%PDF", 0), 0u);
  const QString pasta = QStringLiteral(QV_PURCHASES_ARTEFACTS);
  QDir().mkpath(pasta);
  std::ofstream(pasta.toStdString() + "/mde-danfe.pdf", std::ios::binary) << pdf.str();
  QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "110", "-f", "1", "-l", "1", "-singlefile", "-png",
                                                 pasta + "/mde-danfe.pdf", pasta + "/mde-danfe"});
  // A record with only the summary and nothing to download says so.
  TClasseBase resumo("TMDe");
  resumo.SetFiltro("CHAVEACESSO", qv::core::tcIgual, Variant(Chave(kEmitente, 32)));
  f.distribui("resNFe", Chave(kEmitente, 32), ResNFe(Chave(kEmitente, 32), "SEM NOTA", "1.00"));
  TMDeUtils(false).Consultar({}, false);
  ASSERT_TRUE(resumo.Read());
  ui_->clear();
  std::ostringstream nada;
  EXPECT_FALSE(TMDeUtils(false).Imprime(resumo, &nada));
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Xml não encontrado!");
}

// A third party's full note is kept as the own ones are, only with a processed file procNFe_v4.00.xsd
// takes: one whose protocol lacks verAplic (mandatory in infProt) stays a summary, named to the user, and
// a download of it stores nothing.
TEST_F(MDeUtilsTest, AThirdPartysNoteItsSchemaRefusesIsKeptOnlyAsASummary) {
  auto& f = *Sefaz().sefaz;
  std::string chave;
  std::string nota = teste::NotaFornecedor({"11222333000181", 1, true, 100, [](::nfe::TNFe& n) { n.Ide.nNF = 41; }},
                                           &chave);
  const auto va = nota.find("<verAplic>", nota.find("<infProt"));
  ASSERT_NE(va, std::string::npos) << nota.substr(0, 200);
  nota.erase(va, nota.find("</verAplic>", va) + 11 - va);
  f.distribui("procNFe", chave, nota);
  TMDeUtils u(false);
  EXPECT_TRUE(u.Consultar({}, false));
  EXPECT_EQ(Linha(chave).substr(0, 9), "210210 1 ") << Linha(chave);
  EXPECT_EQ(Conta("SELECT coalesce(mnf_tx_xml, '') FROM manifesto_nfe WHERE mnf_cd_empresa = " + E() +
                  " AND mnf_ds_chaveacesso = '" + chave + "'"),
            "");
  EXPECT_NE(u.XmlsRecusados().find("NF-e " + chave + ": "), std::string::npos) << u.XmlsRecusados();
  EXPECT_NE(u.XmlsRecusados().find("procNFe_v4.00.xsd"), std::string::npos) << u.XmlsRecusados();
  // Asked for by its key, the same file is not stored either.
  f.defineNotaCompleta(chave, nota);
  TClasseBase m("TMDe");
  m.SetFiltro("CHAVEACESSO", qv::core::tcIgual, Variant(chave));
  ASSERT_TRUE(m.Read());
  EXPECT_FALSE(TMDeUtils(false).DownloadXML(m, false));
  EXPECT_EQ(Conta("SELECT coalesce(mnf_tx_xml, '') FROM manifesto_nfe WHERE mnf_ds_chaveacesso = '" + chave + "'"), "");
}

TEST_F(MDeUtilsTest, MissingNsusAreAskedOneByOneAndNewNotesListed) {
  auto& f = *Sefaz().sefaz;
  const std::string a = Chave(kEmitente, 41), b = Chave(kEmitente, 42);
  const long long na = f.distribui("resNFe", a, ResNFe(a, "A", "1.00"));
  const long long nb = f.distribui("resNFe", b, ResNFe(b, "B", "2.00"));
  // Records of NSUs around the two, as if the two pages had been lost.
  for (long long n : {na - 1, nb + 1})
    qvtest::ownerSql(*env_,
                     "INSERT INTO manifesto_nfe (mnf_cd_empresa, mnf_ds_nsu, mnf_dt_emissao, mnf_ds_chaveacesso, "
                     "mnf_ds_cnpj, mnf_ds_razaosocial, mnf_cd_situmanifesto, mnf_cd_situnfe, mnf_vl_nfe) VALUES (" +
                         E() + ", '" + std::to_string(n) + "', CURRENT_DATE, 'X" + std::to_string(n) +
                         "', '1', 'X', -99999, 1, 0)");
  const auto antes = f.pedidosDistribuicao().size();
  TMDeUtils u(false);
  EXPECT_TRUE(u.ConsultarNSUsPorFaixa());
  const auto pedidos = PedidosDesde(antes);
  char esperado[2][32];
  std::snprintf(esperado[0], 32, "nsu:%015lld", nb);
  std::snprintf(esperado[1], 32, "nsu:%015lld", na);
  EXPECT_EQ(pedidos, (std::vector<std::string>{esperado[0], esperado[1]}));
  EXPECT_EQ(Linha(a), "-99999 1 A");
  EXPECT_NE(u.NovasNotas().find("NFe Número: 42"), std::string::npos);
  // Asked once, never again.
  ui_->clear();
  EXPECT_FALSE(TMDeUtils(false).ConsultarNSUsPorFaixa());
  EXPECT_NE(ui_->lastBox()->text.toStdString().find("Não foram encontrados NSUs faltantes"), std::string::npos);
}

TEST_F(MDeUtilsTest, TheServerRefusesASecondQueryWithinTheHour) {
  auto& f = *Sefaz().sefaz;
  TMDeUtils::ConsultaManifestar();
  const auto depois = f.pedidosDistribuicao().size();
  EXPECT_FALSE(UltimaConsultaMDe().GetDate().IsZero());
  // Another workstation (or this one, its cached row aside) within the hour: refused, nothing asked.
  std::string erro;
  try {
    TMDeUtils::ConsultaManifestar();
  } catch (const std::exception& e) {
    erro = e.what();
  }
  for (const auto& b : ui_->boxes()) erro += b.text.toStdString();
  EXPECT_NE(erro.find("Próxima consulta permitida somente às"), std::string::npos) << erro;
  EXPECT_EQ(f.pedidosDistribuicao().size(), depois);
  // The hour is the instant's, whatever clock asks: the program's statements keep the company's
  // state's, the owner's connection here another zone's (Tokyo's, twelve hours off Brasília's). The
  // query made on the company's clock is minutes old on Tokyo's too: refused there as well.
  const std::string tokyo = "SET TimeZone = 'Asia/Tokyo'; ";
  ASSERT_EQ(qvtest::ownerSql(*env_, tokyo + "SELECT (now() AT TIME ZONE coalesce(public.fuso_da_empresa(" + E() +
                                        "), 'UTC')) <> (now() AT TIME ZONE 'Asia/Tokyo')")[0][0],
            "t")
      << "the company's clock is another than the other workstation's";
  EXPECT_THROW(qvtest::ownerSql(*env_, tokyo + "UPDATE empresa SET emp_ts_consulta_mde = now() WHERE emp_cd_empresa = " + E()),
               std::runtime_error);
  // A query an hour and a minute old, written on Tokyo's clock, is as old on the company's: it runs.
  qvtest::ownerSql(*env_, tokyo + "UPDATE empresa SET emp_ts_consulta_mde = now() - interval '61 minutes' "
                                  "WHERE emp_cd_empresa = " + E());
  TMDeUtils::ConsultaManifestar();
  EXPECT_EQ(f.pedidosDistribuicao().size(), depois + 1);
}

// The window lists the company's notes with the situations' texts, leaves out its own CNPJ root's
// notes while asked to, and shows the manifest panel; screenshots for a person to look at.
TEST_F(MDeUtilsTest, TheWindowListsTheNotesAndManifestsTheFocusedOne) {
  auto& f = *Sefaz().sefaz;
  const std::string a = Chave(kEmitente, 51), propria = Chave("11222333000181", 52);
  f.distribui("resNFe", a, ResNFe(a, "DISTRIBUIDORA DE ALIMENTOS SUL LTDA", "1530.75"));
  f.distribui("resNFe", propria, ResNFe(propria, "EMPRESA TESTE LTDA", "99.00"));
  TMDeUtils(false).Consultar({}, false);
  qvtest::ownerSql(*env_, "UPDATE manifesto_nfe SET mnf_dt_emissao = CURRENT_DATE WHERE mnf_cd_empresa = " + E());
  TForm_Cadastro_MDe w;
  w.resize(1280, 760);
  w.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  w.Pesquisar();
  ASSERT_EQ(w.cdsManifestonfe.RecordCount(), 1);
  EXPECT_EQ(w.cdsManifestonfe.FieldByName("NUMERONOTA").AsString(), "51");
  EXPECT_EQ(w.cdsManifestonfe.FieldByName("SITUACAO").AsString(), "Não manifestada");
  EXPECT_EQ(w.UltimaConsulta()->text().toStdString(), "Data Hora Última Consulta: Sem Dados");
  const QString pasta = QStringLiteral(QV_PURCHASES_ARTEFACTS);
  QDir().mkpath(pasta);
  auto foto = [&](const char* nome) {
    for (const bool pequena : {false, true}) {
      if (pequena) w.resize(1024, 640);
      QApplication::processEvents();
      const QString caminho = pasta + "/" + QString::fromLatin1(nome) + (pequena ? "-1024x640.png" : ".png");
      ASSERT_TRUE(w.grab().save(caminho));
      if (pequena) {
        EXPECT_LE(w.minimumSizeHint().width(), 1024) << nome << " does not fit a 1024-pixel screen";
      }
    }
    w.resize(1280, 760);
  };
  foto("mde-lista");
  // At 1024 pixels every column ends inside the grid (the key gives way), and the value reads as money.
  w.resize(1024, 640);
  QApplication::processEvents();
  EXPECT_LE(w.Grid()->horizontalHeader()->length(), w.Grid()->viewport()->width());
  EXPECT_TRUE(w.Grid()->model()->index(0, 7).data().toString().endsWith(QStringLiteral("1.530,75")))
      << w.Grid()->model()->index(0, 7).data().toString().toStdString();
  w.resize(1280, 760);
  w.btnManifestarNFeClick();
  EXPECT_TRUE(w.PainelManifesto()->isVisible());
  w.Situacao()->button(3)->setChecked(true);
  ui_->clear();
  w.btnConfirmarOperacaoClick();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Favor preencher o motivo pelo qual não foi realizada a operação.");
  w.Situacao()->button(0)->setChecked(true);
  foto("mde-manifesto");
  ui_->answer(true);
  w.btnConfirmarOperacaoClick();
  EXPECT_EQ(f.manifestacao(a), "210200");
  EXPECT_FALSE(w.PainelManifesto()->isVisible());
  EXPECT_EQ(w.cdsManifestonfe.FieldByName("SITUACAO").AsString(), "Manifestada");
}

// "Baixar XML" of a confirmed note: downloaded, written as a file and handed to "Entrada de Notas",
// which opens with the note imported into a new invoice.
TEST_F(MDeUtilsTest, ADownloadedNoteBecomesANewInvoiceInTheInboundWindow) {
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  RegistraJanelasCompras();
  auto& f = *Sefaz().sefaz;
  std::string chave;
  const std::string completa = teste::NotaFornecedor({"11222333000181", 1, true, 100, [](::nfe::TNFe& n) {
                                                        n.Ide.nNF = 61;
                                                      }},
                                                     &chave);
  f.distribui("resNFe", chave, ResNFe(chave, "FORNECEDOR DOWNLOAD", "100.25"));
  f.defineNotaCompleta(chave, completa);
  TMDeUtils(false).Consultar({}, false);
  TMDeUtils::ManifestarAutomaticamente(chave);
  qvtest::ownerSql(*env_, "UPDATE manifesto_nfe SET mnf_dt_emissao = CURRENT_DATE WHERE mnf_cd_empresa = " + E());
  TForm_Cadastro_MDe w;
  w.resize(1280, 760);
  w.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // The test certificate's issuer is the company itself: its own notes are listed too.
  auto* meuCnpj = w.findChild<QCheckBox*>(QStringLiteral("cbNaoFiltrarMeuCnpj"));
  ASSERT_NE(meuCnpj, nullptr);
  meuCnpj->setChecked(false);
  w.Pesquisar();
  ASSERT_TRUE(w.cdsManifestonfe.Locate("CHAVEACESSO", {Variant(chave)}));
  ui_->clear();
  ui_->answer(true);  // "Confirma download da nota?"
  ui_->answer(true);  // "Deseja efetuar a entrada da nota baixada?"
  w.btnBaixarXmlClick();
  TForm_Cadastro_NotasEntrada* entrada = nullptr;
  for (auto* t : QApplication::topLevelWidgets())
    if (auto* e = qobject_cast<TForm_Cadastro_NotasEntrada*>(t)) entrada = e;
  ASSERT_NE(entrada, nullptr);
  std::string caixas;
  for (const auto& b : ui_->boxes()) caixas += b.text.toStdString() + "\n";
  EXPECT_TRUE(entrada->Incluindo) << caixas;
  EXPECT_TRUE(entrada->ImportadoViaMDe);
  EXPECT_EQ(entrada->cdsDados.FieldByName("CHAVEACESSO").AsString(), chave);
  EXPECT_EQ(entrada->cdsDados.FieldByName("VIAXML").AsString(), "S");
  EXPECT_FALSE(w.isVisible());
  ASSERT_EQ(w.cdsManifestonfe.FieldByName("ENTRADA").AsString(), "") << "not entered yet";

  // Meanwhile the note was entered (another workstation saved it): back from this entry, the
  // manifest window shows again, read anew, with the note marked as entered.
  qvtest::ownerSql(*env_, "INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, "
                          "nen_dt_entrada, nen_cd_modelo, nen_cd_subserie, nen_dt_emissao, nen_cd_cfop, "
                          "nen_cd_situacaofrete, nen_fl_alteraestoque, nen_cd_usuario, nen_vl_fcpstret, nen_ds_chave) "
                          "VALUES (" + E() + ", 61, 1, " +
                          std::to_string(entrada->cdsDados.FieldByName("CODFORNECEDOR").AsInteger()) +
                          ", current_date, 55, 0, current_date, 2, 0, 'N', 1, 0, '" + chave + "')");
  ui_->answer(true);  // leaving the typed entry
  entrada->btnCancelarClick();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(w.isVisible());
  ASSERT_TRUE(w.cdsManifestonfe.Locate("CHAVEACESSO", {Variant(chave)}));
  EXPECT_EQ(w.cdsManifestonfe.FieldByName("ENTRADA").AsString(), "✔");
  delete entrada;
}

TEST(MDeSituacao, AnAwarenessNeverReplacesAnotherManifest) {
  EXPECT_EQ(SituacaoManifestoApos(kNaoManifestada, kCiencia), kCiencia);
  EXPECT_EQ(SituacaoManifestoApos(kConfirmada, kCiencia), kConfirmada);
  EXPECT_EQ(SituacaoManifestoApos(kConfirmada, kNaoManifestada), kConfirmada);
  EXPECT_EQ(SituacaoManifestoApos(kCiencia, kConfirmada), kConfirmada);
  EXPECT_EQ(SituacaoManifestoApos(kCiencia, kCancelamento), kCancelamento);
}

}  // namespace
}  // namespace qv::compras
