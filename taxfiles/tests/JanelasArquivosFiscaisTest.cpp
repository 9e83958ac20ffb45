// The tax-file windows and the period checks, headless, on a fresh company of the "db" fixture: the
// checks' questions as the tax-file rules word them, "Sintegra" and "Fechamento Mensal" opened on a
// given day with their defaults and reactions, a Sintegra asked through the window and written by the
// local server under the company's folder, and each window's picture at 1024×640.
#include "taxfiles/janelas/Form_Cadastro_Sintegra.h"
#include "taxfiles/janelas/Form_FechamentoMensal.h"
#include "taxfiles/janelas/Form_cadastro_SpedFiscal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "app/sessao/Sistema.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "taxfiles/janelas/JanelasArquivosFiscais.h"
#include "taxfiles/requests/VerificacoesPeriodo.h"
#include "tests/support/TestEnv.h"

namespace qv::arquivosfiscais {
namespace {

using qv::data::Date;
using qv::data::Variant;

// The checks' screen: every wait text and question kept; questions answered from a list (No once
// it is used up).
class TelaGravada : public TInterfaceVerificacao {
 public:
  void MostraEspera(const std::string& texto, bool noTopo) override { esperas.push_back(texto + (noTopo ? " (topo)" : "")); }
  void FechaEspera() override { ++fechadas; }
  bool Pergunta(const std::string& texto) override {
    perguntas.push_back(texto);
    if (respostas.empty()) return false;
    const bool r = respostas.front();
    respostas.erase(respostas.begin());
    return r;
  }
  std::vector<std::string> esperas, perguntas;
  std::vector<bool> respostas;
  int fechadas = 0;
};

class JanelasArquivosFiscais : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_taxfiles_db");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    empresa_ = qvnettest::NovaEmpresa(1651000);
    e_ = std::to_string(empresa_);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    Owner(qvnettest::InsereRede(empresa_));
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede, "
          "emp_cd_municipio, emp_ds_inscricaoestadual, emp_ds_email, emp_ts_consulta_mde) VALUES (" + e_ +
          ", 'Padaria São João Ltda', 'PADARIA', '12.345.678/0001-90', " + e_ +
          ", 3550308, '123456789012', 'padaria@exemplo.com.br', '2024-03-01') ON CONFLICT (emp_cd_empresa) DO NOTHING");
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    RegistraJanelasArquivosFiscais();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 1; });
    sistema_ = std::make_unique<qv::app::TSistema>();
    qv::app::TSistema::SetInstancia(sistema_.get());
    qv::core::SetExibidorBalao([this](const std::string& m, const std::string& p) {
      std::lock_guard l(m_);
      avisos_.push_back(m + (p.empty() ? "" : " @" + p));
      chegou_.notify_all();
    });
    Empresa("S", "N", "3");
    QDir().mkpath(QStringLiteral(QV_TAXFILES_ARTEFACTS));
  }
  void TearDown() override {
    qv::core::SetExibidorBalao({});
    qv::app::TSistema::SetInstancia(nullptr);
    sistema_.reset();
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }
  std::string Owner(const std::string& sql) {
    const auto l = qvtest::ownerSql(*env_, sql);
    return l.empty() || l[0].empty() ? std::string() : l[0][0];
  }
  // The logged company's row as the login leaves it on the connection.
  void Empresa(const char* retaguarda, const char* transportadora, const char* tipoImposto) {
    auto& e = con_->dao->cdsEmpresa;
    e.Close();
    e.ClearFieldDefs();
    for (const char* c : {"CODIGO", "CNPJ", "RAZAO", "EMAIL", "RETAGUARDA", "TRANSPORTADORA", "TIPOIMPOSTO"})
      e.AddFieldDef(c, qv::core::ftString, 60);
    e.CreateDataSet();
    e.Append();
    const std::pair<const char*, std::string> valores[] = {
        {"CODIGO", e_}, {"CNPJ", "12.345.678/0001-90"}, {"RAZAO", "Padaria São João Ltda"},
        {"EMAIL", "padaria@exemplo.com.br"}, {"RETAGUARDA", retaguarda}, {"TRANSPORTADORA", transportadora},
        {"TIPOIMPOSTO", tipoImposto}};
    for (const auto& [campo, valor] : valores) e.FieldByName(campo).SetValue(Variant(valor));
    e.Post();
  }
  // An NF-e (or NFC-e, CT-e) of the company in March 2024 not yet sent.
  void NaoEnviada(const char* tabela, const char* prefixo, const char* emissao, const std::string& dia) {
    Owner(std::string("INSERT INTO public.") + tabela + " (" + prefixo + "_cd_empresa, " + prefixo + "_fl_status, " +
          emissao + ") VALUES (" + e_ + ", 'G', '2024-03-" + dia + " 09:00')");
  }
  std::vector<std::string> Avisos() {
    std::lock_guard l(m_);
    return avisos_;
  }
  std::string EsperaAviso() {
    std::unique_lock l(m_);
    chegou_.wait_for(l, std::chrono::seconds(120), [this] { return !avisos_.empty(); });
    return avisos_.empty() ? std::string() : avisos_.back();
  }
  template <class W>
  static W* Filho(QWidget& w, const char* nome) {
    auto* f = w.findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(f, nullptr) << nome;
    return f;
  }
  static void Foto(QWidget& w, const char* nome) {
    QApplication::processEvents();
    const QString caminho = QStringLiteral(QV_TAXFILES_ARTEFACTS "/") + QString::fromLatin1(nome);
    ASSERT_TRUE(w.grab().save(caminho));
  }
  std::string UltimaCaixa() const { return ui_->boxes().empty() ? "" : ui_->boxes().back().text.toStdString(); }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::unique_ptr<qv::app::TSistema> sistema_;
  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  std::int64_t empresa_ = 0;
  std::string e_;
  std::mutex m_;
  std::condition_variable chegou_;
  std::vector<std::string> avisos_;
};

// The tax-file form: the month's counts in the order NFC-e, MD-e, NF-e, CT-e, each question with the
// month's own days, and a No stops the rest.
TEST_F(JanelasArquivosFiscais, TheTaxFileChecksAskWithTheMonthsDaysAndStopAtANo) {
  for (const char* dia : {"01", "15", "31"}) NaoEnviada("nfe", "nfe", "nfe_dt_dhemi", dia);
  NaoEnviada("nfe", "nfe", "nfe_dt_dhemi", "30");
  TelaGravada tela;
  // Three NF-e of March unsent (the fourth sent): the question, answered No.
  Owner("UPDATE public.nfe SET nfe_fl_status = 'A' WHERE nfe_cd_empresa = " + e_ + " AND nfe_dt_dhemi::date = '2024-03-30'");
  EXPECT_FALSE(VerificaPeriodoArquivoFiscal(tela, Date(2024, 3, 1), Date(2024, 3, 31)));
  EXPECT_EQ(tela.perguntas, std::vector<std::string>{"Existe(m) 3 NF-e não enviadas para o sefaz.\u201A\nPeriodo "
                                                     "verificado entre 01/03/2024 e 31/03/2024\u201A\nDeseja continuar?"});
  EXPECT_EQ(tela.esperas, (std::vector<std::string>{"Verificando NFC-e. (topo)", "Verificando MD-e. (topo)",
                                                    "Verificando NF-e. (topo)"}));
  EXPECT_EQ(tela.fechadas, 3);
  // An unsent NFC-e comes first; No there skips the MD-e, NF-e and CT-e.
  NaoEnviada("nfce", "nfc", "nfc_dh_emissao", "10");
  TelaGravada outra;
  EXPECT_FALSE(VerificaPeriodoArquivoFiscal(outra, Date(2024, 3, 1), Date(2024, 3, 31)));
  ASSERT_EQ(outra.perguntas.size(), 1u);
  EXPECT_EQ(outra.perguntas[0].rfind("Existe(m) 1 NFC-e em contigências e/ou não enviadas para o sefaz.", 0), 0u);
  EXPECT_EQ(outra.esperas.size(), 1u);
}

// The monthly form: singular and plural texts, and the recipient manifest's check from the same day
// one month before, brought up to date once when its last query is older than the period's end.
TEST_F(JanelasArquivosFiscais, TheMonthlyChecksUseTheirOwnTextsAndRefreshTheManifestOnce) {
  NaoEnviada("cte", "cte", "cte_dt_dhemi", "16");
  Owner("INSERT INTO public.manifesto_nfe (mnf_cd_empresa, mnf_ds_chaveacesso, mnf_dt_emissao) VALUES (" + e_ +
        ", '35240299999999000199550010000000011000000019', '2024-02-20')");
  int atualizacoes = 0;
  TelaGravada tela;
  tela.respostas = {true};
  EXPECT_FALSE(VerificaPeriodoFechamentoMensal(tela, Date(2024, 3, 15), Date(2024, 3, 20), [&] { ++atualizacoes; }));
  EXPECT_EQ(atualizacoes, 1) << "the manifest's last query (01/03) is older than 20/03: one refresh, not two";
  EXPECT_EQ(tela.perguntas,
            (std::vector<std::string>{"Existe(m) 1 nota(s) no manifesto destinatário que não foram dada entradas."
                                      "\u201A\nPeriodo verificado entre 15/02/2024 e 20/03/2024\u201A\nDeseja continuar o "
                                      "Fechamento mensal?",
                                      "Existe 1 CTe em contigência e/ou não enviado para o sefaz.\r\nDeseja continuar?"}));
  EXPECT_EQ(tela.esperas, (std::vector<std::string>{"Verificando nfce.", "Verificando notas de entrada."}));

  NaoEnviada("cte", "cte", "cte_dt_dhemi", "17");
  Owner("UPDATE public.empresa SET emp_ts_consulta_mde = '2024-03-25' WHERE emp_cd_empresa = " + e_);
  TelaGravada segunda;
  segunda.respostas = {true};
  EXPECT_FALSE(VerificaPeriodoFechamentoMensal(segunda, Date(2024, 3, 15), Date(2024, 3, 20), [&] { ++atualizacoes; }));
  EXPECT_EQ(atualizacoes, 1) << "up to date: no refresh and no wait screen";
  EXPECT_EQ(segunda.perguntas.back(), "Existem 2 CTe em contigência e/ou não enviados para o sefaz.\r\nDeseja continuar?");
  EXPECT_EQ(segunda.esperas, std::vector<std::string>{"Verificando nfce."});
}

TEST_F(JanelasArquivosFiscais, SintegraOpensOnTheMonthBeforeAndFollowsTheMonth) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Sintegra"));
  Owner("INSERT INTO public.estoque_inventario (esi_dt_inclusao, esi_dt_data, esi_cd_empresa) VALUES "
        "('2024-01-02', '2023-12-31', " + e_ + ")");
  auto* w = new TForm_Cadastro_Sintegra(nullptr, Date(2025, 1, 15));
  w->resize(w->sizeHint());
  w->show();
  auto* mes = Filho<QComboBox>(*w, "cbMes");
  auto* ano = Filho<QSpinBox>(*w, "sedAno");
  auto* registro74 = Filho<QGroupBox>(*w, "ckRegistro74");
  EXPECT_EQ(mes->currentText().toStdString(), "Dezembro");
  EXPECT_EQ(ano->value(), 2024);
  EXPECT_EQ(w->TituloAnterior(), "Sintegra Anterior") << "no earlier file";
  mes->setCurrentIndex(5);
  EXPECT_FALSE(registro74->isChecked());
  mes->setCurrentIndex(11);
  EXPECT_TRUE(registro74->isChecked()) << "December ticks register 74";
  // January of 2025 looks for the closing of 31/12/2024, which the company has not.
  ano->setValue(2025);
  ui_->clear();
  mes->setCurrentIndex(0);
  EXPECT_EQ(UltimaCaixa(), "Nenhum fechamento localizado para o mes de dezembro!");
  // January of 2024 finds the closing of 31/12/2023.
  ui_->clear();
  ano->setValue(2024);
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_NE(w->FechamentoEscolhido(), 0);
  registro74->setChecked(false);
  EXPECT_EQ(w->Fechamento(), 0) << "register 74 unchecked sends no closing";
  Filho<QRadioButton>(*w, "rbFinalidade4")->click();
  EXPECT_EQ(w->Finalidade(), 4) << "\"5-Desfazimento\" sends 4";

  // A second Sintegra while one runs asks first; No starts nothing and keeps the window.
  sistema_->GeracaoIniciada(qv::app::TSistema::TArquivoFiscal::Sintegra);
  ui_->clear();
  ui_->answer(false);
  Filho<QPushButton>(*w, "cxButton1")->click();
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().back().text.toStdString(),
            "Já existe um Sintegra sendo gerado.\r\nDeseja realmente iniciar o processamento de outro?");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(sistema_->Geracoes(qv::app::TSistema::TArquivoFiscal::Sintegra), 1);
  sistema_->GeracaoTerminada(qv::app::TSistema::TArquivoFiscal::Sintegra);
  w->close();
  QApplication::processEvents();
}

// "Gerar": the request goes to the local server, whose file lands under the company's folder.
TEST_F(JanelasArquivosFiscais, ASintegraAskedThroughTheWindowLandsInTheCompanysFolder) {
  auto* w = new TForm_Cadastro_Sintegra(nullptr, Date(2024, 4, 10));
  w->show();
  QApplication::processEvents();
  Foto(*w, "Form_Cadastro_Sintegra.png");
  Filho<QPushButton>(*w, "cxButton1")->click();
  const std::string aviso = EsperaAviso();
  const auto arquivo = qv::os::InstallRoot::Arquivos() / "Sintegra/12345678000190/Padaria_Sao_Joao_Ltda_MARCO_2024.txt";
  EXPECT_EQ(aviso, "Sintegra gerado com sucesso. \r\n\r\nClique para abrir a localização do arquivo. @" + arquivo.string());
  const auto texto = qv::text::LeArquivo(arquivo);
  ASSERT_TRUE(texto.has_value());
  EXPECT_EQ(texto->substr(0, 2), "10");
  EXPECT_EQ(texto->substr(texto->size() - 2), "\r\n");
  ASSERT_FALSE(ui_->balloons().empty());
  EXPECT_EQ(ui_->balloons().front().text.toStdString(),
            "Não feche o sistema.\r\n\r\nO arquivo do Sintegra está sendo gerado.\r\n\r\nQuando a geração estiver "
            "completa, você será notificado.");
  // The history the window shows next time.
  auto* outra = new TForm_Cadastro_Sintegra(nullptr, Date(2024, 4, 10));
  EXPECT_EQ(outra->TituloAnterior(), "Sintegra Anterior - 01/03/2024");
  outra->close();
  QApplication::processEvents();
}

TEST_F(JanelasArquivosFiscais, FechamentoMensalOpensOnTheMonthBeforeAndChecksWhatItSends) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_FechamentoMensal"));
  auto* w = new TForm_FechamentoMensal(nullptr, Date(2024, 3, 10));
  int atualizacoes = 0;
  w->AtualizaMDe = [&] { ++atualizacoes; };
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(Filho<QComboBox>(*w, "cbMes")->currentText().toStdString(), "Fevereiro");
  EXPECT_EQ(Filho<QSpinBox>(*w, "sedAno")->value(), 2024);
  EXPECT_EQ(Filho<QDateEdit>(*w, "dtpDataInicial")->date(), QDate(2024, 2, 1));
  EXPECT_EQ(Filho<QDateEdit>(*w, "dtpDataFinal")->date(), QDate(2024, 2, 29));
  // Ticked by the company's kinds: back office (NF-e, NFC-e, inbound), the simple regime (Sintegra).
  std::vector<bool> marcados;
  for (int i = 0; i < 8; ++i) marcados.push_back(w->Marcado(i));
  EXPECT_EQ(marcados, (std::vector<bool>{true, true, false, false, true, true, false, false}));
  EXPECT_TRUE(Filho<QGroupBox>(*w, "ckRegistro74")->isVisibleTo(w)) << "\"Inventário\" with \"Sintegra\"";
  Filho<QListWidget>(*w, "clbTipo")->item(5)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(Filho<QGroupBox>(*w, "ckRegistro74")->isVisibleTo(w));
  EXPECT_EQ(w->TipoSeparacao(), 1);
  Filho<QCheckBox>(*w, "cbXmlPorDia")->setChecked(true);
  EXPECT_EQ(w->TipoSeparacao(), 0) << "\"Separar Xml's por dia\" sends 0";
  Foto(*w, "Form_FechamentoMensal.png");

  // By e-mail to the accountant the company has not: an empty address.
  Filho<QRadioButton>(*w, "rgRetorno0")->click();
  Filho<QRadioButton>(*w, "rgEmail1")->click();
  EXPECT_EQ(Filho<QLineEdit>(*w, "edtEmail")->text().toStdString(), "");
  ui_->clear();
  Filho<QPushButton>(*w, "btnGerar")->click();
  EXPECT_EQ(UltimaCaixa(), "Email Invalido");
  Filho<QRadioButton>(*w, "rgEmail2")->click();
  Filho<QLineEdit>(*w, "edtEmail")->setText(QStringLiteral("sem arroba"));
  Filho<QPushButton>(*w, "btnGerar")->click();
  EXPECT_EQ(UltimaCaixa(), "Email Invalido");
  // A range across months, or across years in the same month, is refused.
  Filho<QRadioButton>(*w, "rgRetorno1")->click();
  Filho<QRadioButton>(*w, "rgTipodeData1")->click();
  for (const auto& [inicio, fim] : {std::pair{QDate(2024, 1, 15), QDate(2024, 2, 10)},
                                   std::pair{QDate(2023, 1, 15), QDate(2024, 1, 10)}}) {
    Filho<QDateEdit>(*w, "dtpDataInicial")->setDate(inicio);
    Filho<QDateEdit>(*w, "dtpDataFinal")->setDate(fim);
    ui_->clear();
    Filho<QPushButton>(*w, "btnGerar")->click();
    EXPECT_EQ(UltimaCaixa(), "Selecione um periodo do mesmo mes!") << inicio.toString().toStdString();
    EXPECT_TRUE(w->isVisible());
  }
  EXPECT_EQ(atualizacoes, 0) << "the checks never ran";
  w->close();
  QApplication::processEvents();
}

TEST_F(JanelasArquivosFiscais, TheAccountantsAddressIsTheOneOfTheCompany) {
  Owner("INSERT INTO public.contador (con_cd_empresa, con_ds_fantasia, con_ds_email) VALUES (" + e_ +
        ", 'CONTABIL', 'contador@exemplo.com.br')");
  Empresa("N", "S", "1");
  auto* w = new TForm_FechamentoMensal(nullptr, Date(2024, 3, 10));
  EXPECT_EQ(w->EmailContador(), "contador@exemplo.com.br");
  std::vector<bool> marcados;
  for (int i = 0; i < 8; ++i) marcados.push_back(w->Marcado(i));
  EXPECT_EQ(marcados, (std::vector<bool>{false, false, true, true, false, false, false, false})) << "a carrier only";
  Filho<QRadioButton>(*w, "rgRetorno0")->click();
  Filho<QRadioButton>(*w, "rgEmail1")->click();
  EXPECT_EQ(Filho<QLineEdit>(*w, "edtEmail")->text().toStdString(), "contador@exemplo.com.br");
  EXPECT_TRUE(Filho<QLineEdit>(*w, "edtEmail")->isReadOnly());
  w->close();
  QApplication::processEvents();
  Owner("DELETE FROM public.contador WHERE con_cd_empresa = " + e_);
}

// ---- "Sped Fiscal" ----
// "Registro H" follows the inventory months of the company's option: February alone, or the four
// quarterly months.
TEST_F(JanelasArquivosFiscais, SpedFiscalTicksRegistroHInTheInventoryMonths) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_cadastro_SpedFiscal"));
  const auto marcados = [&](const char* json) {
    Owner("INSERT INTO public.empresa_configuracao (emc_cd_empresa, emc_tx_spedfiscal) VALUES (" + e_ + ", '" + json +
          "') ON CONFLICT (emc_cd_empresa) DO UPDATE SET emc_tx_spedfiscal = EXCLUDED.emc_tx_spedfiscal");
    auto* w = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 3, 15));
    EXPECT_EQ(Filho<QComboBox>(*w, "cbMes")->currentText().toStdString(), "Fevereiro");
    std::vector<int> meses;
    for (int m = 0; m < 12; ++m) {
      Filho<QComboBox>(*w, "cbMes")->setCurrentIndex(m);
      if (w->RegistroH()) meses.push_back(m + 1);
    }
    w->close();
    QApplication::processEvents();
    return meses;
  };
  EXPECT_EQ(marcados("{\"trimestral\": 0}"), (std::vector<int>{2}));
  EXPECT_EQ(marcados("{\"trimestral\": 1}"), (std::vector<int>{2, 5, 8, 11}));
  EXPECT_EQ(marcados("{\"trimestral\": \"1\"}"), (std::vector<int>{2, 5, 8, 11})) << "the flag stored as text";
}

// "Gerar" asks about a month two or more behind and about an inventory month without block H; a
// second SPED while one runs is asked last, and No there starts nothing.
TEST_F(JanelasArquivosFiscais, SpedFiscalAsksAboutLateMonthsAndAMissingInventory) {
  sistema_->GeracaoIniciada(qv::app::TSistema::TArquivoFiscal::SpedFiscal);
  // The window's own questions are answered Yes (`sim` of them), the one of the SPED running No.
  const auto perguntas = [&](Date hoje, int mes, bool registroH, int sim = 0) {
    auto* w = new TForm_cadastro_SpedFiscal(nullptr, hoje);
    w->show();
    Filho<QComboBox>(*w, "cbMes")->setCurrentIndex(mes - 1);
    Filho<QGroupBox>(*w, "ckRegistroH")->setChecked(registroH);
    ui_->clear();
    for (int i = 0; i < sim; ++i) ui_->answer(true);
    ui_->answer(false);
    Filho<QPushButton>(*w, "cxButton1")->click();
    std::vector<std::string> textos;
    for (const auto& b : ui_->boxes()) textos.push_back(b.text.toStdString());
    EXPECT_TRUE(w->isVisible());
    w->close();
    QApplication::processEvents();
    return textos;
  };
  const std::string retroativo = "Deseja realmente gerar um Sped com mes retroativo?";
  const std::string semInventario = "Deseja realmente gerar um Sped sem inventário?";
  const std::string outro = "Já existe um Sped Fiscal sendo gerado.\r\nDeseja realmente iniciar o processamento de outro?";
  EXPECT_EQ(perguntas(Date(2024, 5, 10), 3, false, 1), (std::vector<std::string>{retroativo, outro})) << "March, in May";
  EXPECT_EQ(perguntas(Date(2024, 5, 10), 4, false), (std::vector<std::string>{outro})) << "April, in May";
  EXPECT_EQ(perguntas(Date(2024, 3, 10), 2, false, 1), (std::vector<std::string>{semInventario, outro}));
  EXPECT_EQ(perguntas(Date(2024, 3, 10), 3, false), (std::vector<std::string>{outro}));
  // Block H asked with no closing to take is refused before anything.
  const auto recusa = perguntas(Date(2024, 3, 10), 2, true);
  ASSERT_EQ(recusa.size(), 1u);
  EXPECT_NE(recusa[0].find("fechamento de inventário"), std::string::npos) << recusa[0];
  sistema_->GeracaoTerminada(qv::app::TSistema::TArquivoFiscal::SpedFiscal);
}

// The carried balance of a company without history is typed for the month before the chosen one;
// saving it unchanged writes nothing.
TEST_F(JanelasArquivosFiscais, SpedFiscalBalanceIsTypedForTheMonthBefore) {
  auto* w = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 3, 15));
  const auto linhas = [&] {
    return Owner("SELECT count(*) || coalesce(' ' || max(spd_dt_sped) || ' ' || max(spd_vl_saldocredor)::numeric(18,2) || "
                 "' ' || max(spd_fl_modificadomanualmente), '') FROM public.spedfiscal WHERE spd_cd_empresa = " + e_);
  };
  Filho<QPushButton>(*w, "cxButton3")->click();
  ASSERT_EQ(w->cdsSped.RecordCount(), 1);
  EXPECT_EQ(w->cdsSped.FieldByName("DATASPED").AsDate(), Date(2024, 1, 1)) << "February's file starts from January";
  EXPECT_EQ(w->cdsSped.FieldByName("MODIFICADOMANUAL").AsInteger(), 1);
  EXPECT_FALSE(Filho<QTabWidget>(*w, "cxPageControl1")->isTabEnabled(1));
  Filho<QPushButton>(*w, "cxButton4")->click();
  EXPECT_EQ(linhas(), "0") << "an unchanged balance writes nothing";
  Filho<QPushButton>(*w, "cxButton3")->click();
  Filho<QDoubleSpinBox>(*w, "SALDOCREDOR")->setValue(1500.25);
  Filho<QPushButton>(*w, "cxButton4")->click();
  EXPECT_EQ(linhas(), "1 2024-01-01 1500.25 1");
  w->close();
  QApplication::processEvents();
}

// The options go to the configuration row as JSON numbers and come back; a letter in a code editor
// does nothing, and a code the table lacks opens the search.
TEST_F(JanelasArquivosFiscais, SpedFiscalOptionsAreStoredAsNumbersAndReadBack) {
  auto* w = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 3, 15));
  w->resize(1024, 640);
  w->show();
  Foto(*w, "../166-spedfiscal-parametros.png");
  Filho<QTabWidget>(*w, "cxPageControl1")->setCurrentIndex(1);
  EXPECT_EQ(Filho<QCheckBox>(*w, "r1600")->text().toStdString(), "Gera Registro 1601");
  Filho<QPushButton>(*w, "cxButton8")->click();
  Filho<QCheckBox>(*w, "rK")->setChecked(true);
  Filho<QCheckBox>(*w, "r1700")->setChecked(true);
  Filho<QCheckBox>(*w, "ckgeraestornoicmsse111")->setChecked(true);
  auto* ajuste = Filho<QLineEdit>(*w, "dbajuste");
  EXPECT_TRUE(ajuste->isEnabled());
  int pesquisas = 0;
  w->PesquisaAjuste = [&] {
    ++pesquisas;
    return std::string("SP019999");
  };
  ajuste->setFocus();
  QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(ajuste, &letra);
  EXPECT_EQ(ajuste->text().toStdString(), "") << "a letter is discarded";
  for (const char* d : {"9", "9"}) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QString::fromLatin1(d));
    QApplication::sendEvent(ajuste, &k);
  }
  EXPECT_EQ(ajuste->text().toStdString(), "99");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(ajuste, &enter);
  EXPECT_EQ(pesquisas, 1) << "a code not in the table opens the search";
  EXPECT_EQ(ajuste->text().toStdString(), "SP019999");
  Foto(*w, "../166-spedfiscal-configuracoes.png");
  Filho<QPushButton>(*w, "cxButton6")->click();
  const auto j = nlohmann::json::parse(
      Owner("SELECT emc_tx_spedfiscal FROM public.empresa_configuracao WHERE emc_cd_empresa = " + e_), nullptr, false);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j.at("rK"), 1);
  EXPECT_EQ(j.at("r1700"), 1);
  EXPECT_EQ(j.at("rB"), 0);
  EXPECT_TRUE(j.at("rPercentualICMSEstorno").is_number());
  EXPECT_EQ(j.at("rEstornoICMS"), "1");
  EXPECT_EQ(j.at("rCodigoAjusteEstorno"), "SP019999");
  EXPECT_EQ(Owner("SELECT count(*) FROM public.empresa_configuracao WHERE emc_cd_empresa = " + e_), "1");
  w->close();
  QApplication::processEvents();
  auto* outra = new TForm_cadastro_SpedFiscal(nullptr, Date(2024, 3, 15));
  EXPECT_TRUE(Filho<QCheckBox>(*outra, "rK")->isChecked());
  EXPECT_FALSE(Filho<QCheckBox>(*outra, "rB")->isChecked());
  EXPECT_EQ(Filho<QLineEdit>(*outra, "dbajuste")->text().toStdString(), "SP019999");
  outra->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace qv::arquivosfiscais
