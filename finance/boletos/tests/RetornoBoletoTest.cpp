// The bank's return file as the slip window hands it over: the file is the fake bank's answer to
// our own remittance, the titles it pays are settled through their own posting, the rest kept as
// conflicts, and the same file never settles twice.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QString>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "bankslips/Enumeracoes.h"
#include "bankslips/tests/support/BancoFalso.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/BoletoController.h"
#include "finance/boletos/tests/ImpressaoTeste.h"
#include "finance/janelas/Form_Seleciona_Conta.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/janelas/boletos/Form_Boleto.h"
#include "finance/janelas/boletos/SeletoresBoleto.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/tests/FotoJanela.h"
#include "platform/report/DataReport.h"
#include "core/net/Email.h"
#include "standins/Fakes.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"

namespace qv::finance::boletos {
namespace {

using qv::boleto::teste::MapaBradesco400;

// What a silent end (no message) leaves in the fixture's failure text.
constexpr const char* kSilencio = "";

class RetornoBoletoTest : public teste::ImpressaoBoletoDbTest {
 protected:
  void SetUp() override {
    ImpressaoBoletoDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conta_ = ContaBoleto();
    centro_ = std::stoll(Insere("INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, cec_fl_fixo) "
                                "VALUES ('COBRANCA', 'S', " + E() + ", 'N') RETURNING cec_cd_centro_custo"));
    plano_ = std::stoll(Insere("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, "
                               "plc_cd_plano_conta_pai, plc_fl_tipo, plc_cd_nivel) VALUES ('1.01.001', "
                               "'RECEBIMENTO DE BOLETOS', " + E() + ", 1, 'E', 3) RETURNING plc_cd_plano_conta"));
    TBoletoUtil::SetSeletoresRetorno({[this] { return arquivo_; }, [this] { return centroCusto(); },
                                      [this] { return plano_; }});
    TBoletoUtil::SetProcessaRetorno(ProcessaRetorno);
  }
  void TearDown() override {
    TBoletoUtil::SetSeletoresRetorno({});
    TBoletoUtil::SetProcessaRetorno({});
    if (dao_) {
      try {
        Executa({"DELETE FROM financeiro.retorno_conflito WHERE rtc_cd_retorno IN (SELECT ret_cd_retorno_cobranca FROM "
                 "financeiro.retorno_cobranca WHERE ret_cd_empresa = " + E() + ")",
                 "DELETE FROM financeiro.retorno_cobranca WHERE ret_cd_empresa = " + E()});
      } catch (...) {
      }
    }
    ImpressaoBoletoDbTest::TearDown();
  }

  // Slips for the titles and their remittance in `cnab`; the fake bank's return to it with every title
  // registered ("02"; in CNAB 240 paid, "06"), as lines.
  std::vector<std::string> RetornoDe(std::initializer_list<std::int64_t> codigos, const char* cnab = "400") {
    auto titulos = Titulos(codigos);
    TBoletoUtil(conta_).GeraBoleto(titulos);
    qv::core::TListaObjetos lista;
    for (auto c : codigos) {
      auto b = std::make_shared<TBoleto>();
      EXPECT_TRUE(b->Read(Valor("SELECT max(bol_cd_boleto) FROM financeiro.boleto WHERE bol_cd_seu_numero = " +
                                std::to_string(c))));
      lista.push_back(b);
    }
    TBoletoUtil().Execute(TOperacao::ToRemessa, cnab, std::to_string(++remessas_), lista, 0);
    const auto arquivo = qv::os::InstallRoot::Boleto() / "Remessa" /
                         TBoletoUtil::GetNomeArquivoRemessa(qv::boleto::TTipoCobranca::cobBradesco,
                                                            std::to_string(remessas_));
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    const auto retorno =
        std::string_view(cnab) == "240"
            ? qv::boleto::teste::RetornoDaRemessa240(s.str(), qv::boleto::teste::MapaFebraban240(), "06", {2025, 3, 12})
            : qv::boleto::teste::RetornoDaRemessa400(s.str(), MapaBradesco400(), "02", {2025, 3, 12});
    std::vector<std::string> linhas;
    std::istringstream in(retorno);
    for (std::string l; std::getline(in, l);) linhas.push_back(l.substr(0, l.find('\r')));
    return linhas;
  }
  // The detail line of a title.
  static std::string& Linha(std::vector<std::string>& linhas, std::int64_t titulo) {
    for (auto& l : linhas)
      if (l.size() > 62 && l[0] == '1' && std::stoll("0" + l.substr(37, 25).substr(0, l.substr(37, 25).find(' '))) == titulo)
        return l;
    throw std::runtime_error("no line for title " + std::to_string(titulo));
  }
  static void Coloca(std::string& linha, int de, int ate, std::string valor) {
    valor.resize(static_cast<std::size_t>(ate - de + 1), ' ');
    linha.replace(static_cast<std::size_t>(de - 1), valor.size(), valor);
  }
  static void Paga(std::string& linha, const char* centavos13) {
    Coloca(linha, 109, 110, "06");
    Coloca(linha, 254, 266, centavos13);
    Coloca(linha, 296, 301, "120325");
  }
  // The lines as the bank sends them: a whole file, its trailer counting the records the test left in it.
  void Grava(const std::vector<std::string>& linhas, const std::string& nome = "IED0503.RET") {
    arquivo_ = (std::filesystem::path(raiz_.path().toStdString()) / nome).string();
    std::string texto;
    for (const auto& l : linhas) texto += l + "\r\n";
    std::ofstream(arquivo_, std::ios::binary) << qv::boleto::teste::RetornoInteiro(texto);
  }
  std::string Processa() {
    return Falha([&] { TBoletoUtil(conta_).Execute(TOperacao::ToRetorno); });
  }
  std::string TituloDe(std::int64_t t) {
    return Valor("SELECT tre_fl_status || ' ' || to_char(coalesce(tre_vl_recebido, 0), 'FM9990.00') || ' ' || "
                 "coalesce(ltrim(tre_ds_nosso_numero, '0'), '-') FROM titulo_receber WHERE tre_cd_titulo_receber = " +
                 std::to_string(t));
  }
  std::string SlipsDe(std::int64_t t) {
    return Valor("SELECT string_agg(bol_fl_situacao, '' ORDER BY bol_cd_boleto) FROM financeiro.boleto WHERE "
                 "bol_cd_seu_numero = " + std::to_string(t));
  }
  std::string Conflitos() {
    return Linhas("SELECT coalesce(rtc_ds_seu_numero, '') || ' ' || coalesce(rtc_fl_situacao, '') || ' ' || "
                  "rtc_ds_motivo FROM financeiro.retorno_conflito c JOIN financeiro.retorno_cobranca r ON "
                  "r.ret_cd_retorno_cobranca = c.rtc_cd_retorno WHERE r.ret_cd_empresa = " + E() +
                  " ORDER BY rtc_ds_seu_numero, rtc_ds_motivo");
  }
  std::string Retornos() {
    return Linhas("SELECT ret_ds_arquivo || ' ' || ret_cd_qtdetitulos_retorno || ' ' || ret_cd_qtdetitulos || ' ' || "
                  "ret_cd_qtdeprocessados || ' ' || to_char(ret_vl_valortitulos, 'FM9990.00') || ' ' || "
                  "to_char(ret_vl_valorrecebido, 'FM9990.00') FROM financeiro.retorno_cobranca WHERE ret_cd_empresa = " +
                  E() + " ORDER BY 1");
  }
  QString Ultima(qv::ui::MessageKind tipo) {
    for (auto b = ui_->boxes().rbegin(); b != ui_->boxes().rend(); ++b)
      if (b->kind == tipo) return b->text;
    return {};
  }
  // ANA's title of 100.00 and the file that pays it whole.
  std::int64_t UmTituloPago() {
    const auto t = NovoTitulo(Cliente("ANA", "111.444.777-35"), "100", "NF-1");
    auto linhas = RetornoDe({t});
    Paga(Linha(linhas, t), "0000000010000");
    Grava(linhas);
    return t;
  }
  std::int64_t centroCusto() {
    ++centrosPedidos_;
    if (duranteCentro_) std::exchange(duranteCentro_, nullptr)();
    return centro_;
  }

  std::int64_t conta_ = 0, centro_ = 0, plano_ = 0;
  int remessas_ = 0, centrosPedidos_ = 0;
  std::string arquivo_;
  std::function<void()> duranteCentro_;
};

TEST_F(RetornoBoletoTest, PaidTitlesAreSettledThroughTheirPostingAndTheRestKeptAsConflicts) {
  const auto ana = Cliente("ANA", "111.444.777-35");
  const auto pago = NovoTitulo(ana, "100", "NF-1"), confirmado = NovoTitulo(ana, "50", "NF-2"),
             recusado = NovoTitulo(ana, "80", "NF-3"), parcial = NovoTitulo(ana, "30", "NF-4"),
             baixado = NovoTitulo(ana, "40", "NF-5");
  auto linhas = RetornoDe({pago, confirmado, recusado, parcial, baixado});
  Executa({"UPDATE titulo_receber SET tre_fl_status = 'B' WHERE tre_cd_titulo_receber = " + std::to_string(baixado)});
  Paga(Linha(linhas, pago), "0000000010000");
  Paga(Linha(linhas, parcial), "0000000002500");
  Coloca(Linha(linhas, recusado), 109, 110, "03");
  Coloca(Linha(linhas, recusado), 319, 328, "0014000000");
  // An item of a title nobody has, and one without a nosso número of a title nobody has either.
  std::string estranho = Linha(linhas, confirmado), semNumero = Linha(linhas, confirmado);
  Coloca(estranho, 38, 62, "999999999");
  Coloca(semNumero, 38, 62, "999999998");
  Coloca(semNumero, 71, 82, "");
  linhas.insert(linhas.end() - 1, {estranho, semNumero});
  Grava(linhas);
  ui_->clear();  // the remittance's own message
  ui_->answer(true);

  EXPECT_EQ(Processa(), "gerou");
  EXPECT_EQ(ui_->boxes().front().text.toStdString(),
            "Arquivo: " + arquivo_ + " possui 7 título(s) a serem processados! Confirma?");
  EXPECT_EQ(TituloDe(pago), "R 100.00 " + Valor("SELECT ltrim(bol_ds_nosso_numero, '0') FROM financeiro.boleto WHERE "
                                                "bol_cd_seu_numero = " + std::to_string(pago)));
  EXPECT_TRUE(TituloDe(confirmado).starts_with("A 0.00 ")) << TituloDe(confirmado);
  EXPECT_EQ(TituloDe(parcial).substr(0, 8), "R 25.00 ");
  EXPECT_EQ(TituloDe(baixado).substr(0, 7), "B 0.00 ");
  // Each receipt once, in the receiving account, to the cent.
  EXPECT_EQ(Movimentos(), "C 100.00 N REC. DO TÍT. NF-1 DE ANA\nC 25.00 N REC. DO TÍT. NF-4 DE ANA");
  EXPECT_EQ(Saldo(conta_), "125.00");
  EXPECT_EQ(Valor("SELECT count(*) FROM titulo_receber WHERE tre_cd_empresa = " + E() + " AND tre_cd_centro_custo = " +
                  std::to_string(centro_) + " AND tre_cd_plano_conta = " + std::to_string(plano_) +
                  " AND tre_cd_conta_recebimento = " + std::to_string(conta_)),
            "2");
  EXPECT_EQ(SlipsDe(pago) + SlipsDe(confirmado) + SlipsDe(recusado) + SlipsDe(parcial) + SlipsDe(baixado), "RPXRP");

  const auto conflitos = Conflitos();
  const auto t = [](std::int64_t c) { return std::to_string(c); };
  EXPECT_NE(conflitos.find(t(recusado) + " X Status inválido, status atual título: Aberto. Motivo rejeição remessa: "),
            std::string::npos) << conflitos;
  EXPECT_NE(conflitos.find(t(parcial) + " R Valor recebido menor que o valor do título."), std::string::npos);
  EXPECT_NE(conflitos.find(t(baixado) + " P Status inválido, status atual título: Baixado."), std::string::npos);
  EXPECT_NE(conflitos.find("999999999 P Título não localizado."), std::string::npos);
  EXPECT_NE(conflitos.find("999999998 P Título não localizado.Nosso Número Inválido."), std::string::npos);
  EXPECT_EQ(std::count(conflitos.begin(), conflitos.end(), '\n'), 4) << conflitos;  // one row per item

  EXPECT_EQ(Retornos(), "IED0503.RET 7 5 2 300.00 125.00");
  EXPECT_EQ(Ultima(qv::ui::MessageKind::Information).toStdString(),
            "Total Títulos:     7\nEncontrados:       5\nConflitos:         5\nProcessados:       2\n"
            "Não Processados:   3\nNão Encontrados:   2\nRegistrados:       5\nNão Registrados:   0\n"
            "Valor dos Títulos: 300,00\nValor Recebido:    125,00");
}

// A CNAB 240 return gives what the payer paid (segment U 078-092; the slip's 102,50, its charge on the title's
// 100,00 included) and the net the bank credits after its tariff (093-107, 100,00): the title is settled for the
// first, whole, and the receiving account takes the second.
TEST_F(RetornoBoletoTest, ACnab240TitleSettlesForWhatItsPayerPaidAndTheAccountTakesTheNetCredited) {
  const auto t = NovoTitulo(Cliente("ANA", "111.444.777-35"), "100", "NF-1");
  auto linhas = RetornoDe({t}, "240");
  int segmentosU = 0;
  for (auto& l : linhas)
    if (l.size() == 240 && l[7] == '3' && l[13] == 'U') Coloca(l, 93, 107, "000000000010000"), ++segmentosU;
  ASSERT_EQ(segmentosU, 1);
  Grava(linhas);
  ui_->clear();
  ui_->answer(true);
  EXPECT_EQ(Processa(), "gerou");
  EXPECT_TRUE(TituloDe(t).starts_with("R 102.50 ")) << TituloDe(t);
  EXPECT_EQ(Movimentos(), "C 100.00 N REC. DO TÍT. NF-1 DE ANA");
  EXPECT_EQ(Saldo(conta_), "100.00");
  EXPECT_EQ(Conflitos(), "");
}

TEST_F(RetornoBoletoTest, ASlipNumberedByTheBankTakesTheBanksNumberAndItsLetters) {
  // The bank numbered ANA's slip itself: the file names the title with a nosso número we never stored.
  const auto t = NovoTitulo(Cliente("ANA", "111.444.777-35"), "100", "NF-1");
  const auto nossoGuardado = Valor("SELECT bol_ds_nosso_numero FROM financeiro.boleto WHERE bol_cd_seu_numero = " +
                                   std::to_string(t));
  auto linhas = RetornoDe({t});
  Coloca(Linha(linhas, t), 71, 82, "000000987651");
  // Registered, then paid under the bank's number.
  std::string pago = Linha(linhas, t);
  Paga(pago, "0000000010000");
  linhas.insert(linhas.end() - 1, pago);
  Grava(linhas);
  ui_->answer(true);
  ASSERT_EQ(Processa(), "gerou");
  const auto nossoBanco = Valor("SELECT bol_ds_nosso_numero FROM financeiro.boleto WHERE bol_cd_seu_numero = " +
                                std::to_string(t));
  EXPECT_NE(nossoBanco, nossoGuardado);
  EXPECT_EQ(nossoBanco.substr(nossoBanco.find_first_not_of('0')).substr(0, 5), "98765") << nossoBanco;
  EXPECT_EQ(SlipsDe(t), "R");
  EXPECT_EQ(TituloDe(t).substr(0, 8), "R 100.00");
  EXPECT_EQ(Conflitos(), "");
}

TEST_F(RetornoBoletoTest, TheSameFileAgainIsAskedAboutAndSettlesNothingTwice) {
  const auto ana = Cliente("ANA", "111.444.777-35");
  const auto pago = NovoTitulo(ana, "100", "NF-1"), aberto = NovoTitulo(ana, "60", "NF-2");
  auto linhas = RetornoDe({pago, aberto});
  Paga(Linha(linhas, pago), "0000000010000");
  Grava(linhas);
  ui_->answer(true);
  ASSERT_EQ(Processa(), "gerou");
  EXPECT_EQ(centrosPedidos_, 1) << "the cost centre of the titles it settles";

  // Answering No to either question ends it with nothing written.
  ui_->answer(false);
  EXPECT_EQ(Processa(), kSilencio);
  ui_->answer(true);
  ui_->answer(false);
  EXPECT_EQ(Processa(), kSilencio);
  EXPECT_EQ(ui_->boxes().back().text.toStdString().rfind("Arquivo:", 0), 0u);
  ui_->answer(true);
  ui_->answer(true);
  EXPECT_EQ(Processa(), "gerou");
  EXPECT_EQ(centrosPedidos_, 1) << "read again, the file settles nothing: no cost centre nor chart to ask for";
  const auto hoje = qv::data::Date::Hoje().ToString();
  int perguntas = 0;
  for (const auto& b : ui_->boxes())
    perguntas += b.text.toStdString() == "Arquivo já processado em " + hoje + ". Deseja reprocessá-lo?";
  EXPECT_EQ(perguntas, 3);
  EXPECT_EQ(Movimentos(), "C 100.00 N REC. DO TÍT. NF-1 DE ANA");
  EXPECT_EQ(TituloDe(pago).substr(0, 9), "R 100.00 ");
  // The bank's motive of the item ("00", none) follows the status letter.
  EXPECT_EQ(Conflitos(), std::to_string(pago) + " R Título Reprocessado, status atual:R00.");
  // One record of the file, its processed titles not counted again.
  EXPECT_EQ(Retornos(), "IED0503.RET 2 2 1 160.00 100.00");
  // The summary says what this processing did: nothing settled, nothing credited, the title it found
  // settled before a conflict, and the earlier processing's title apart.
  const QString resumo = Ultima(qv::ui::MessageKind::Information);
  for (const char* linha : {"Conflitos:         1\n", "Processados:       0\n", "Não Processados:   2\n",
                            "Valor Recebido:    0,00\n", "Já Processados:    1"})
    EXPECT_NE(resumo.indexOf(QString::fromUtf8(linha)), -1) << linha << "\n" << resumo.toStdString();
}

TEST_F(RetornoBoletoTest, FilesThatSettleNothingSayWhyAndWriteNothing) {
  const auto ana = Cliente("ANA", "111.444.777-35");
  const auto t = NovoTitulo(ana, "100", "NF-1");
  const auto base = RetornoDe({t});
  struct Caso {
    const char* nome;
    std::function<void(std::vector<std::string>&)> muda;
    std::string falha;
  };
  const Caso casos[] = {
      // The file dialog cancelled.
      {"sem arquivo", [this](auto&) { arquivo_.clear(); }, kSilencio},
      {"arquivo sumido", [this](auto&) { arquivo_ += ".nao"; }, "Atenção Arquivo não localizado!"},
      {"sem detalhes", [](auto& l) { l.erase(l.begin() + 1, l.end() - 1); },
       "Atenção Não existe registros neste arquivo!"},
      {"titulos alheios",
       [](auto& l) {
         Coloca(l[1], 38, 62, "888888888");
         Paga(l[1], "0000000010000");
       },
       "Atenção Não foram encontrados os títulos contidos neste arquivo!"},
      {"so numeros invalidos", [](auto& l) { Coloca(l[1], 71, 82, "ABC"); },
       "Atenção Não foram encontrados os títulos contidos neste arquivo!"},
      {"centro de custo cancelado", [this](auto&) { centro_ = 0; }, kSilencio},
      {"plano cancelado", [this](auto&) { plano_ = 0; }, kSilencio},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto linhas = base;
    Paga(linhas[1], "0000000010000");
    Grava(linhas);
    const auto centro = centro_, plano = plano_;
    c.muda(linhas);
    if (!arquivo_.empty() && std::filesystem::exists(arquivo_)) Grava(linhas, std::string(c.nome) + ".RET");
    ui_->answer(true);
    EXPECT_EQ(Processa(), c.falha);
    centro_ = centro;
    plano_ = plano;
    EXPECT_EQ(TituloDe(t).substr(0, 7), "A 0.00 ");
    EXPECT_EQ(Movimentos(), "");
    EXPECT_EQ(Retornos(), "");
    EXPECT_EQ(SlipsDe(t), "A");
  }
  // Another bank's file is refused by the reader.
  auto outro = base;
  Coloca(outro[0], 77, 79, "341");
  Grava(outro, "ITAU.RET");
  ui_->answer(true);
  EXPECT_NE(Processa(), "gerou");
  EXPECT_EQ(Retornos(), "");
}

TEST_F(RetornoBoletoTest, TwoWorkstationsOnOneFileOneSettlesAndTheOtherWritesNothing) {
  const auto pago = UmTituloPago();
  // The other workstation processes the file whole while this one, with the title read as open,
  // is still asking for the cost centre.
  std::string outra;
  duranteCentro_ = [&] {
    ui_->answer(true);
    outra = Processa();
  };
  ui_->answer(true);
  const auto esta = Processa();
  EXPECT_EQ(outra, "gerou");
  EXPECT_NE(esta, "gerou");
  EXPECT_NE((esta + mensagens_).find("foi alterado por outra operação. Processe novamente."), std::string::npos)
      << esta << mensagens_;
  mensagens_.clear();
  EXPECT_EQ(Movimentos(), "C 100.00 N REC. DO TÍT. NF-1 DE ANA");
  EXPECT_EQ(Retornos(), "IED0503.RET 1 1 1 100.00 100.00");
  EXPECT_EQ(Conflitos(), "");
}

// The return's questions as the program asks them: the file picked in the company's slip folder
// (Boleto/Retorno, made when missing) under a title that says what is asked, and the receipts' cost
// centre and chart entry picked in dialogs headed inside by what they are for.
TEST_F(RetornoBoletoTest, TheReturnsPickersOpenInTheSlipFolderAndSayWhatTheyAsk) {
  RegistraSeletoresBoleto();
  const TBoletoUtil::SeletoresRetorno seletores = TBoletoUtil::Seletores();
  QString pasta, titulo;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    pasta = d->directory().absolutePath();
    titulo = d->windowTitle();
    d->reject();
  });
  EXPECT_EQ(seletores.arquivo(), "");
  EXPECT_EQ(pasta.toStdString(), (qv::os::InstallRoot::Boleto() / "Retorno").string());
  EXPECT_EQ(titulo.toStdString(), "Selecione o arquivo de retorno");
  // The heading a dialog shows inside, in bold, read as the dialog opens.
  const auto enunciado = [](QString& texto, bool& negrito) {
    QTimer::singleShot(0, [&texto, &negrito] {
      QWidget* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      if (auto* l = d->findChild<QLabel*>(QStringLiteral("lblEnunciado"))) {
        texto = l->text();
        negrito = l->font().bold();
      }
      d->close();
    });
  };
  QString centro, plano;
  bool centroNegrito = false, planoNegrito = false;
  enunciado(centro, centroNegrito);
  EXPECT_EQ(seletores.centroCusto(), 0);
  EXPECT_EQ(centro.toStdString(), "Centro de custo dos títulos recebidos neste retorno:");
  EXPECT_TRUE(centroNegrito);
  enunciado(plano, planoNegrito);
  EXPECT_EQ(seletores.planoConta(), 0);
  EXPECT_EQ(plano.toStdString(), "Plano de contas dos títulos recebidos neste retorno:");
  EXPECT_TRUE(planoNegrito);
}

TEST_F(RetornoBoletoTest, TheControllerAsksTheAccountAndIgnoresTheMarkedSlips) {
  const auto pago = UmTituloPago();
  int pedidas = 0;
  TBoletoController::SetSeletores([&] { ++pedidas; return conta_; }, [] { return 0; });
  ui_->answer(true);
  EXPECT_EQ(Falha([] { TBoletoController::ExecutaOperacaoBoleto(static_cast<int>(TOperacao::ToRetorno),
                                                              std::vector<std::int64_t>{}); }),
            "gerou");
  TBoletoController::SetSeletores({}, {});
  EXPECT_EQ(pedidas, 1);
  EXPECT_EQ(TituloDe(pago).substr(0, 9), "R 100.00 ");
}

TEST_F(RetornoBoletoTest, TheReceivablesEditButtonRefusesATitleWithALiveSlip) {
  RegistraJanelasFinanceiro();
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  const auto ana = Cliente("ANA", "111.444.777-35");
  const auto comBoleto = NovoTitulo(ana, "100", "NF-1");
  auto titulos = Titulos({comBoleto});
  TBoletoUtil(conta_).GeraBoleto(titulos);
  const std::string nosso = titulos[0]->GetCampo("NOSSONUMERO").AsString();
  QPointer<TForm_cadastro_TituloReceber> j = new TForm_cadastro_TituloReceber;
  j->resize(1280, 720);
  j->show();
  QApplication::processEvents();
  j->Pesquisar();
  auto* editar = j->findChild<QToolButton*>(QStringLiteral("BT_EDITAR"));
  ASSERT_NE(editar, nullptr);
  ASSERT_TRUE(j->Posiciona(comBoleto)) << mensagens_;
  editar->click();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "Atenção\rOperações com títulos vinculados a boletos não são permitidas!\nTítulos já vinculados:\n"
            "Título: " + std::to_string(comBoleto) + " - BRADESCO Nº " + nosso);
  EXPECT_EQ(j->PageControl()->currentWidget(), j->AbaPesquisa());
  // Once the bank refused the slip the title is free to edit.
  Executa({"UPDATE financeiro.boleto SET bol_fl_situacao = 'X' WHERE bol_cd_empresa = " + E()});
  const auto caixas = ui_->boxes().size();
  j->Pesquisar();
  ASSERT_TRUE(j->Posiciona(comBoleto));
  editar->click();
  EXPECT_EQ(ui_->boxes().size(), caixas) << ui_->lastBox()->text.toStdString();
  EXPECT_EQ(j->PageControl()->currentWidget(), j->AbaDados());
  delete j.data();
}

TEST_F(RetornoBoletoTest, EachClientWithAnAddressGetsOneMailWithItsSlipsAsAPdf) {
  QTemporaryDir caixa;
  qvfakes::FakeSmtp smtp(caixa.path().toStdString());
  const int porta = smtp.start();
  qv::core::SetContaEmailEmpresa([porta] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "cobranca@empresa.test";
    return c;
  });
  const auto ana = Cliente("ANA", "111.444.777-35"), bia = Cliente("BIA", "529.982.247-25"),
             caio = Cliente("CAIO", "390.533.447-05");
  Executa({"UPDATE pessoa SET pes_ds_email = 'ana@cliente.test' WHERE pes_cd_pessoa = " + std::to_string(ana),
           "UPDATE pessoa SET pes_ds_email = 'bia@cliente.test' WHERE pes_cd_pessoa = " + std::to_string(bia)});
  const auto a1 = NovoTitulo(ana, "100", "NF-1"), b1 = NovoTitulo(bia, "50", "NF-2"), a2 = NovoTitulo(ana, "30", "NF-3"),
             c1 = NovoTitulo(caio, "10", "NF-4");
  auto titulos = Titulos({a1, b1, a2, c1});
  TBoletoUtil(conta_).GeraBoleto(titulos);
  qv::core::TListaObjetos lista;
  for (auto t : {b1, a2, c1, a1}) {
    auto b = std::make_shared<TBoleto>();
    ASSERT_TRUE(b->Read(Valor("SELECT bol_cd_boleto FROM financeiro.boleto WHERE bol_cd_seu_numero = " +
                              std::to_string(t))));
    lista.push_back(b);
  }
  TBoletoUtil().Execute(TOperacao::ToEmail, "400", "", lista, 0);
  qv::core::SetContaEmailEmpresa({});
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Email(s) enviado(s) com sucesso!") << mensagens_;
  // CAIO has no address: nothing goes to him and nothing is said.
  const auto mensagens = smtp.messages();
  ASSERT_EQ(mensagens.size(), 2u);
  // The messages as the server kept them, quoted-printable undone.
  auto bruto = [](const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  auto le = [&](const std::string& arquivo) {
    const std::string bruto_ = bruto(arquivo);
    const std::string& bruto = bruto_;
    std::string r;
    for (std::size_t i = 0; i < bruto.size(); ++i) {
      if (bruto[i] == '=' && i + 1 < bruto.size() && (bruto[i + 1] == '\r' || bruto[i + 1] == '\n')) {
        i += bruto[i + 1] == '\r' ? 2 : 1;
      } else if (bruto[i] == '=' && i + 2 < bruto.size() && std::isxdigit(static_cast<unsigned char>(bruto[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(bruto[i + 2]))) {
        r += static_cast<char>(std::stoi(bruto.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        r += bruto[i];
      }
    }
    return r;
  };
  const std::string paraAna = le(mensagens[0]), paraBia = le(mensagens[1]);
  const auto assunto = [](const std::string& eml) {
    const auto i = eml.find("Subject: =?UTF-8?B?") + 19;
    return QByteArray::fromBase64(QByteArray::fromStdString(eml.substr(i, eml.find("?=", i) - i))).toStdString();
  };
  EXPECT_EQ(assunto(bruto(mensagens[0])), "2ª via de Boleto para ANA");
  EXPECT_EQ(assunto(bruto(mensagens[1])), "2ª via de Boleto para BIA");
  const auto nosso = [this](std::int64_t t) {
    return Valor("SELECT bol_ds_nosso_numero FROM financeiro.boleto WHERE bol_cd_seu_numero = " + std::to_string(t));
  };
  // ANA's two slips in one mail, in due-date order as listed, with the page's greeting and footer.
  for (const std::string& parte :
       {std::string("RCPT TO:<ana@cliente.test>"), std::string("From: EMPRESA TESTE LTDA <cobranca@empresa.test>"),
        std::string("<br>Olá, ANA<br><br>"),
        "Número: " + nosso(a2) + "<br><br>Data de Vencimento: <b>31/03/2025</b><br><br>Valor: <b>R$ 32,50</b><br><br><br>"
            "Número: " + nosso(a1) + "<br><br>Data de Vencimento: <b>31/03/2025</b><br><br>Valor: <b>R$ 102,50</b><br><br>",
        std::string("<strong>EMPRESA TESTE LTDA 11.222.333/0001-81.</strong><br>"),
        std::string("**A Cópia do(s) Boleto(s) está anexada ao email em formato de arquivo PDF **"),
        std::string("Content-Type: text/plain"), std::string("Content-Type: text/html"),
        std::string("Content-Disposition: inline; filename=\"ANA.pdf\""), std::string("JVBERi0")})
    EXPECT_NE(paraAna.find(parte), std::string::npos) << parte;
  EXPECT_EQ(paraAna.find(nosso(b1)), std::string::npos);
  EXPECT_NE(paraBia.find("RCPT TO:<bia@cliente.test>"), std::string::npos);
  EXPECT_NE(paraBia.find("Número: " + nosso(b1) + "<br>"), std::string::npos);
  EXPECT_EQ(paraBia.find(nosso(a1)), std::string::npos);
}

// Space on a grid, as the user presses it.
void Espaco(QWidget* grade) {
  QKeyEvent e(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(grade, &e);
}

// Every column of the slip list is headed by its caption, never by a field's name.
constexpr const char* kCabecalhosBoletos = " |Nosso Número|Sacado|Banco|Agência|Conta|Data|Vencimento|Situação|Valor|";
std::string CabecalhosLista(QWidget& janela) {
  auto* grade = janela.findChild<QTableView*>(QStringLiteral("cxGrid1"));
  if (!grade) return "sem grade";
  std::string cabecalhos;
  for (int c = 0; c < grade->model()->columnCount(); ++c)
    if (!grade->isColumnHidden(c)) cabecalhos += grade->model()->headerData(c, Qt::Horizontal).toString().toStdString() + "|";
  return cabecalhos;
}

TEST_F(RetornoBoletoTest, TheSlipWindowConvertsMarksWritesOffAndListsTheReturns) {
  RegistraJanelasFinanceiro();
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  TBoletoUtil::SetSeletoresRetorno({[this] { return arquivo_; }, [this] { return centro_; }, [this] { return plano_; }});
  const auto ana = Cliente("ANA", "111.444.777-35"), bia = Cliente("BIA", "529.982.247-25");
  const auto t1 = NovoTitulo(ana, "100", "NF-1"), t2 = NovoTitulo(bia, "50", "NF-2"), t3 = NovoTitulo(ana, "30", "NF-3");
  // Any account question is answered with the fixture's account.
  QTimer responde;
  QObject::connect(&responde, &QTimer::timeout, [this] {
    if (auto* sel = qobject_cast<TForm_Seleciona_Conta*>(QApplication::activeModalWidget())) {
      sel->Contas()->setCurrentIndex(sel->Contas()->findData(QVariant::fromValue<qlonglong>(conta_)));
      sel->findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
    }
  });
  responde.start(10);

  // Financeiro > Contas a Receber > "Boletos" opens the window by its name.
  TForm_Boleto* j = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(j, "TForm_Boleto"));
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->windowTitle().toStdString(), "Emissão de boleto");
  j->resize(1024, 640);
  EXPECT_EQ(CabecalhosLista(*j), kCabecalhosBoletos) << "as the window opens";

  // Titles without a slip, converted by marking two with Space.
  j->EntraTitulos();
  EXPECT_EQ(j->ModoAtual(), TForm_Boleto::Modo::Titulos);
  j->FiltraVencimentoTitulo()->setChecked(false);
  j->BuscaTitulos();
  EXPECT_EQ(j->cdsTitulos.RecordCount(), 3);
  EXPECT_EQ(j->TextoTotalTitulos().toStdString(), "Total: R$ 180,00");
  j->GradeTitulos()->setFocus();
  j->cdsTitulos.First();
  Espaco(j->GradeTitulos());
  Espaco(j->GradeTitulos());
  EXPECT_EQ(j->TextoSelecionadoTitulos().toStdString(), "Selecionado: R$ 150,00");
  qv::finance::teste::FotoJanela(*j, "emissao_boleto_titulos_1024x640.png");
  j->Converter();
  EXPECT_EQ(Valor("SELECT count(*) FROM financeiro.boleto WHERE bol_cd_empresa = " + E()), "2") << mensagens_;
  EXPECT_EQ(j->cdsTitulos.RecordCount(), 1);
  EXPECT_EQ(j->cdsTitulos.FieldByName("CODIGO").AsInteger(), t3);
  // Nothing marked: refused by the window.
  j->Converter();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Selecione Título antes de prosseguir");

  // The slips, marked with Space and all at once; the write-off waits for no marks.
  j->VoltaBoletos();
  EXPECT_EQ(j->ModoAtual(), TForm_Boleto::Modo::Boletos);
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 2);
  EXPECT_EQ(j->cdsPesquisa.FieldByName("SITUACAO").AsString(), "Em Aberto");
  EXPECT_EQ(CabecalhosLista(*j), kCabecalhosBoletos) << "after the search";
  // Each slip carries the account's issue fee of 2,50.
  EXPECT_EQ(j->TextoTotal().toStdString(), "Total: R$ 155,00");
  // A slip's data page: the bank's data read-only, the movement by its name, the payer shut.
  const std::string nossoAtual = j->cdsPesquisa.FieldByName("NOSSONUMERO").AsString();
  j->BT_EDITARClick();
  ASSERT_EQ(j->PageControl()->currentWidget(), j->AbaDados()) << mensagens_;
  auto* nosso = j->findChild<QLineEdit*>(QStringLiteral("NOSSONUMERO"));
  ASSERT_NE(nosso, nullptr);
  EXPECT_TRUE(nosso->isReadOnly());
  EXPECT_EQ(nosso->text().toStdString(), nossoAtual);
  EXPECT_EQ(j->findChild<QComboBox*>(QStringLiteral("OCORRENCIAORIGINAL"))->currentText().toStdString(),
            "REMESSA REGISTRAR");
  EXPECT_EQ(j->findChild<QComboBox*>(QStringLiteral("ESPECIEDOC"))->currentText().toStdString(), "DUPLICATA MERCANTIL");
  EXPECT_FALSE(j->findChild<QGroupBox*>(QStringLiteral("grpSacado"))->isEnabled());
  EXPECT_EQ(j->findChild<QComboBox*>(QStringLiteral("UF"))->currentText().toStdString(), "SP");
  qv::finance::teste::FotoJanela(*j, "emissao_boleto_dados_1024x640.png");
  // The marked slips' operations wait for the list; saving PDFs does not.
  for (const auto& [operacao, ativa] : {std::pair{TOperacao::ToRemessa, false}, {TOperacao::ToRetorno, false},
                                        {TOperacao::ToImpressao, false}, {TOperacao::ToSalvarPDF, true}})
    EXPECT_EQ(j->findChild<QAction*>(QStringLiteral("bt%1").arg(static_cast<int>(operacao)))->isEnabled(), ativa)
        << static_cast<int>(operacao);
  ui_->answer(true);
  j->btnCancelarClick();
  EXPECT_EQ(j->PageControl()->currentWidget(), j->AbaPesquisa());
  auto* baixar = j->findChild<QToolButton*>(QStringLiteral("BT_EXCLUIR"));
  ASSERT_NE(baixar, nullptr);
  Espaco(j->Grid());
  EXPECT_EQ(j->QtdSelecionados(), 1);
  EXPECT_FALSE(baixar->isEnabled());
  j->SelecionaTudo();
  EXPECT_EQ(j->QtdSelecionados(), 2);
  EXPECT_EQ(j->TextoSelecionado().toStdString(), "Selecionado: R$ 155,00");
  qv::finance::teste::FotoJanela(*j, "emissao_boleto_boletos_1024x640.png");
  j->DesmarcaTudo();
  EXPECT_EQ(j->QtdSelecionados(), 0);
  EXPECT_TRUE(baixar->isEnabled());
  // Slips processed on another day are not listed.
  auto* processamento = j->findChild<QCheckBox*>(QStringLiteral("DATAPROCESSAMENTO"));
  ASSERT_NE(processamento, nullptr);
  processamento->setChecked(true);
  j->findChild<QDateEdit*>(QStringLiteral("DATAPROCESSAMENTO_INICIO"))->setDate(QDate(2020, 1, 1));
  j->findChild<QDateEdit*>(QStringLiteral("DATAPROCESSAMENTO_FIM"))->setDate(QDate(2020, 1, 2));
  j->btnNovaPesquisaClick();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 0);
  processamento->setChecked(false);
  j->btnNovaPesquisaClick();
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 2);
  // The account sends new slips as "01", registering them: found by that movement and no other.
  auto* movimento = j->findChild<QCheckBox*>(QStringLiteral("OCORRENCIAORIGINAL"));
  auto* movimentos = j->findChild<QComboBox*>(QStringLiteral("OCORRENCIAORIGINAL_VALOR"));
  ASSERT_TRUE(movimento && movimentos);
  EXPECT_EQ(movimento->text().toStdString(), "Filtra por Movimento");
  movimento->setChecked(true);
  for (const auto& [texto, quantos] : {std::pair{"REMESSA REGISTRAR", 2}, {"REMESSA BAIXAR", 0}}) {
    movimentos->setCurrentIndex(movimentos->findText(QString::fromUtf8(texto)));
    ASSERT_GE(movimentos->currentIndex(), 0) << texto;
    j->btnNovaPesquisaClick();
    EXPECT_EQ(j->cdsPesquisa.RecordCount(), quantos) << texto;
  }
  movimento->setChecked(false);
  j->btnNovaPesquisaClick();

  // A slip the bank confirmed cannot be written off; an open one sent and printed asks twice.
  Executa({"UPDATE financeiro.boleto SET bol_fl_situacao = 'P' WHERE bol_cd_seu_numero = " + std::to_string(t2),
           "UPDATE financeiro.boleto SET bol_fl_incluso_remessa = 'S', bol_cd_documento_impresso = 1 WHERE "
           "bol_cd_seu_numero = " + std::to_string(t1)});
  j->findChild<QCheckBox*>(QStringLiteral("STATUS"))->setChecked(false);
  j->btnNovaPesquisaClick();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 2);
  ASSERT_TRUE(j->cdsPesquisa.Locate("STATUS", {qv::core::Variant("P")}));
  EXPECT_EQ(j->cdsPesquisa.FieldByName("SITUACAO").AsString(), "Confirmado");
  j->BT_EXCLUIRClick();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "Atenção\rEste Boleto foi processado pelo banco. Ele não pode ser excluído.");
  ASSERT_TRUE(j->cdsPesquisa.Locate("STATUS", {qv::core::Variant("A")}));
  ui_->answer(false);
  j->BT_EXCLUIRClick();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Atenção! Este Boleto foi:\nIncluso em remessa\nImpresso\nDeseja prosseguir?");
  EXPECT_EQ(SlipsDe(t1), "A");
  ui_->answer(true);
  ui_->answer(true);
  j->BT_EXCLUIRClick();
  EXPECT_EQ(ui_->lastBox()->text.toStdString(), "Registro excluído com Sucesso!");
  EXPECT_EQ(SlipsDe(t1), "");
  EXPECT_EQ(j->cdsPesquisa.RecordCount(), 1);

  // The bank's return of BIA's slip, processed from the window, then listed with its conflict.


  qv::core::TListaObjetos lista{std::make_shared<TBoleto>()};
  ASSERT_TRUE(lista[0]->Read(Valor("SELECT bol_cd_boleto FROM financeiro.boleto WHERE bol_cd_seu_numero = " +
                                   std::to_string(t2))));
  TBoletoUtil().Execute(TOperacao::ToRemessa, "400", "1", lista, 0);
  std::ifstream f(qv::os::InstallRoot::Boleto() / "Remessa" /
                      TBoletoUtil::GetNomeArquivoRemessa(qv::boleto::TTipoCobranca::cobBradesco, "1"),
                  std::ios::binary);
  std::stringstream remessa;
  remessa << f.rdbuf();
  std::vector<std::string> linhas;
  std::istringstream in(qv::boleto::teste::RetornoDaRemessa400(remessa.str(), MapaBradesco400(), "06", {2025, 3, 12}));
  for (std::string l; std::getline(in, l);) linhas.push_back(l.substr(0, l.find('\r')));
  Coloca(Linha(linhas, t2), 254, 266, "0000000004000");
  Grava(linhas);
  ui_->answer(true);
  auto* menu = j->findChild<QMenu*>(QStringLiteral("menuBoleto"));
  ASSERT_NE(menu, nullptr);
  QStringList entradas;
  for (auto* a : menu->actions()) entradas << a->text();
  EXPECT_EQ(entradas.join(QStringLiteral("|")).toStdString(),
            "Remessa|&Gerar Remessa|&Processar Retorno|Emissão Título|Im&primir|Salvar PDF|En&viar por email");
  menu->findChild<QAction*>(QStringLiteral("bt%1").arg(static_cast<int>(TOperacao::ToRetorno)))->trigger();
  EXPECT_EQ(TituloDe(t2).substr(0, 8), "R 40.00 ") << mensagens_;
  j->EntraRetornos();
  EXPECT_EQ(j->ModoAtual(), TForm_Boleto::Modo::Retornos);
  j->PesquisaRetornos();
  ASSERT_EQ(j->cdsRetornoSemRegistro.RecordCount(), 1);
  EXPECT_EQ(j->cdsRetornoSemRegistro.FieldByName("ARQUIVO").AsString(), "IED0503.RET");
  ASSERT_EQ(j->cdsConflitos.RecordCount(), 1);
  EXPECT_EQ(j->cdsConflitos.FieldByName("MOTIVO").AsString(), "Valor recebido menor que o valor do título.");
  EXPECT_EQ(j->cdsConflitos.FieldByName("SITUACAO").AsString(), "Liquidado");
  qv::finance::teste::FotoJanela(*j, "emissao_boleto_retornos_1024x640.png");
  // The file's conflicts previewed, then kept as a PDF named after the file and the day.
  std::string previa;
  TForm_Boleto::SetPreviaRelatorio([&](const report::Report& r, const std::string& titulo) {
    previa = titulo + "\n" + report::LaidOutText(r);
  });
  auto* imprimir = j->findChild<QPushButton*>(QStringLiteral("btnImprimirRelatorio"));
  ASSERT_NE(imprimir, nullptr);
  EXPECT_EQ(imprimir->text().toStdString(), "Imprimir Relatório");
  imprimir->click();
  EXPECT_TRUE(previa.starts_with("Conflitos de processamento\n")) << previa;
  EXPECT_NE(previa.find("Valor recebido menor que o valor do título."), std::string::npos) << previa;
  const auto pdf = qv::os::InstallRoot::Boleto() / "Retorno" /
                   ("IED0503.RET_" + QDate::currentDate().toString(QStringLiteral("ddMMyy")).toStdString() + ".pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf)) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string());
  const std::string texto = teste::TextoPdf(pdf);
  // (pdftotext reads the title's "fl" as one ligature.)
  for (const char* parte : {"de processamento", "Nosso Nº", "Valor Documento", "Vencimento", "Seu Número",
                            "Valor Recebido", "Nº Documento", "Recebimento", "Liquidado",
                            "Valor recebido menor que o valor do título.", "Quantidade:", "Total:", "Quant. Total:",
                            "Valor Total:", "R$ 52,50", "R$ 40,00"})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
  std::filesystem::remove(pdf);
  // The end of the period follows a later start and takes no date before it; an empty start is today.
  j->FimRetorno()->setDate(QDate(2025, 3, 1));
  j->InicioRetorno()->setDate(QDate(2025, 3, 10));
  EXPECT_EQ(j->FimRetorno()->date(), QDate(2025, 3, 10));
  j->FimRetorno()->setDate(QDate(2025, 3, 5));
  EXPECT_EQ(j->FimRetorno()->date(), QDate(2025, 3, 10));
  j->InicioRetorno()->setDate(QDate(1960, 1, 1));
  EXPECT_EQ(j->InicioRetorno()->date(), QDate::currentDate());
  // Another period lists nothing.
  j->InicioRetorno()->setDate(QDate(2020, 1, 1));
  j->FimRetorno()->setDate(QDate(2020, 1, 2));
  j->PesquisaRetornos();
  EXPECT_EQ(j->cdsRetornoSemRegistro.RecordCount(), 0);
  EXPECT_EQ(j->cdsConflitos.RecordCount(), 0);
  // No conflicts: no report.
  previa.clear();
  imprimir->click();
  EXPECT_EQ(previa, "");
  EXPECT_FALSE(std::filesystem::exists(pdf));
  TForm_Boleto::SetPreviaRelatorio({});
  j->close();
  QApplication::processEvents();
}

TEST_F(RetornoBoletoTest, AMarkedSlipIsSentToTheBankAndSavedAsPdfFromTheSlipWindow) {
  RegistraJanelasFinanceiro();
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  const auto t = NovoTitulo(Cliente("ANA", "111.444.777-35"), "148.25", "NF-1");
  auto titulos = Titulos({t});
  TBoletoUtil(conta_).GeraBoleto(titulos);
  const std::string nosso = titulos[0]->GetCampo("NOSSONUMERO").AsString();
  // The layout question is answered with its first layout, as a user pressing OK; a wait screen
  // over it would hide it from the user.
  std::vector<bool> esperaSobrePergunta;
  QTimer responde;
  QObject::connect(&responde, &QTimer::timeout, [&] {
    auto* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != QStringLiteral("SelecionaLayoutBoleto")) return;
    esperaSobrePergunta.push_back(ui_->waitVisible());
    modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  responde.start(10);

  TForm_Boleto* j = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(j, "TForm_Boleto"));
  j->resize(1024, 640);
  j->btnNovaPesquisaClick();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1) << mensagens_;
  const auto marca = [j] {
    j->Grid()->setFocus();
    j->cdsPesquisa.First();
    Espaco(j->Grid());
  };
  const auto acao = [j](TOperacao o) {
    return j->findChild<QAction*>(QStringLiteral("bt%1").arg(static_cast<int>(o)));
  };
  const auto caixas = [this] {
    std::string r;
    for (const auto& b : ui_->boxes()) r += b.text.toStdString() + "|";
    return r;
  };
  marca();
  // The title's 148,25 and the account's issue fee of 2,50.
  EXPECT_EQ(j->TextoSelecionado().toStdString(), "Selecionado: R$ 150,75");

  // "Gerar Remessa": the account's first remittance, its header record as Bradesco's CNAB 400 layout
  // opens a file (record type 0, operation 1 "REMESSA", service 01 "COBRANCA", bank 237 "BRADESCO",
  // 400 positions, sequence 000001).
  ui_->clear();
  acao(TOperacao::ToRemessa)->trigger();
  const auto remessa = qv::os::InstallRoot::Boleto() / "Remessa" /
                       TBoletoUtil::GetNomeArquivoRemessa(qv::boleto::TTipoCobranca::cobBradesco, "1");
  ASSERT_TRUE(std::filesystem::exists(remessa)) << mensagens_ << caixas();
  std::ifstream f(remessa, std::ios::binary);
  std::string cabecalho;
  std::getline(f, cabecalho);
  cabecalho = cabecalho.substr(0, cabecalho.find('\r'));
  ASSERT_EQ(cabecalho.size(), 400u) << cabecalho;
  EXPECT_EQ(cabecalho.substr(0, 26), "01REMESSA01COBRANCA       ");
  EXPECT_EQ(cabecalho.substr(76, 18), "237BRADESCO       ");
  EXPECT_EQ(cabecalho.substr(394, 6), "000001");
  EXPECT_EQ(Valor("SELECT bol_fl_incluso_remessa || bol_ds_remassa FROM financeiro.boleto WHERE bol_cd_seu_numero = " +
                  std::to_string(t)),
            "S1");
  // The user is told the file was written and where it is.
  EXPECT_EQ(caixas(), "Remessa nº 1 gravada com 1 boleto(s) no arquivo:\n" + remessa.string() + "|");

  // "Salvar PDF": both questions in plain sight, the marked slip in the folder the user chose, named
  // after its payer, and the folder said.
  const auto pasta = std::filesystem::path(raiz_.path().toStdString()) / "escolhida";
  std::filesystem::create_directories(pasta);
  std::vector<bool> esperaSobrePasta;
  TBoletoUtil::SetSeletorPasta([&](const std::string&) {
    esperaSobrePasta.push_back(ui_->waitVisible());
    return pasta.string() + "/";
  });
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1);
  marca();
  ui_->clear();
  esperaSobrePergunta.clear();
  acao(TOperacao::ToSalvarPDF)->trigger();
  EXPECT_EQ(esperaSobrePergunta, std::vector<bool>{false});
  EXPECT_EQ(esperaSobrePasta, std::vector<bool>{false});
  std::vector<std::filesystem::path> salvos;
  for (const auto& e : std::filesystem::directory_iterator(pasta)) salvos.push_back(e.path());
  ASSERT_EQ(salvos.size(), 1u) << mensagens_ << caixas();
  EXPECT_EQ(salvos[0].stem().string(), "ANA");
  EXPECT_NE(teste::TextoPdf(salvos[0]).find(nosso), std::string::npos);
  EXPECT_NE(Ultima(qv::ui::MessageKind::Information).indexOf(QString::fromStdString(pasta.string())), -1) << caixas();
  EXPECT_FALSE(ui_->waitVisible());

  // A slip kept without its layout goes into no file: refused naming it, not skipped in silence.
  Executa({"UPDATE financeiro.boleto SET bol_ds_cnab = NULL WHERE bol_cd_seu_numero = " + std::to_string(t)});
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  j->btnNovaPesquisaClick();
  for (const auto o : {TOperacao::ToRemessa, TOperacao::ToSalvarPDF}) {
    marca();
    ui_->clear();
    acao(o)->trigger();
    EXPECT_NE(caixas().find("Boleto(s) sem layout CNAB (240 ou 400): " + nosso + "."), std::string::npos)
        << static_cast<int>(o) << " " << caixas();
  }
  EXPECT_TRUE(std::filesystem::is_empty(pasta));
  EXPECT_FALSE(std::filesystem::exists(
      qv::os::InstallRoot::Boleto() / "Remessa" /
      TBoletoUtil::GetNomeArquivoRemessa(qv::boleto::TTipoCobranca::cobBradesco, "2")));
  TBoletoUtil::SetSeletorPasta(nullptr);
  j->close();
  QApplication::processEvents();
}

TEST_F(RetornoBoletoTest, FiveThousandStoredSlipsAreListedAPageAtATimeAndCountedWhole) {
  // Five thousand clients with one open title each, their slips generated as the window converts them,
  // on a server whose statistics were taken before the company had any: the list must not depend on
  // the planner knowing how many slips the company has.
  Insere("ANALYZE financeiro.boleto, titulo_receber, pessoa");
  const std::string e = E();
  for (const std::string& sql :
       {"INSERT INTO pessoa (pes_cd_codigo_externo, pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_cliente, "
        "pes_fl_tipopessoa, pes_ds_email) SELECT g, 'CLIENTE ' || g, " + e + ", " + e + ", 'S', 'F', 'c' || g || "
        "'@exemplo.com.br' FROM generate_series(1, 5000) g",
        "INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) SELECT pes_cd_pessoa, '111.444.777-35' FROM pessoa "
        "WHERE pes_cd_empresa = " + e,
        "INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_cd_municipio, "
        "end_ds_uf, end_ds_cep, end_fl_endereco_principal) SELECT pes_cd_pessoa, 'RUA A', 10, 'CENTRO', 3550308, 'SP', "
        "'01001-000', true FROM pessoa WHERE pes_cd_empresa = " + e,
        "INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_fl_status, tre_vl_titulo_receber, "
        "tre_ds_numero_titulo, tre_dt_titulo_receber, tre_dt_vencimento, tre_ds_titulo_receber) SELECT " + e +
        ", pes_cd_pessoa, 'A', 100 + pes_cd_codigo_externo, 'NF-' || pes_cd_codigo_externo, '2025-03-01', "
        "'2025-03-31', 'VENDA' FROM pessoa WHERE pes_cd_empresa = " + e})
    Insere(sql);
  TTituloReceber filtro;
  filtro.SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::core::Variant(empresa_));
  auto titulos = filtro.BDToList();
  ASSERT_EQ(titulos.size(), 5000u);
  TBoletoUtil(conta_).GeraBoleto(titulos);

  // NF-5000's slip (5.100,00 and the fee) settled by the bank.
  Executa({"UPDATE financeiro.boleto SET bol_fl_situacao = 'R' WHERE bol_cd_seu_numero = (SELECT tre_cd_titulo_receber "
           "FROM titulo_receber WHERE tre_ds_numero_titulo = 'NF-5000' AND tre_cd_empresa = " + e + ")"});

  RegistraJanelasFinanceiro();
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  TForm_Boleto* j = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(j, "TForm_Boleto"));
  ASSERT_NE(j, nullptr);
  j->resize(1024, 640);
  j->show();
  // The window's own search on showing runs before the user can press anything.
  QApplication::processEvents();
  // The open ones, as the window starts: one page shown, the count and the sum of the whole search.
  j->btnNovaPesquisaClick();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 500) << (ui_->lastBox() ? ui_->lastBox()->text.toStdString() : std::string()) << mensagens_;
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de 4.999 boletos");
  // 100 + n for n up to 5,000, each with the account's issue fee of 2,50, less NF-5000's 5.102,50.
  EXPECT_EQ(j->TextoTotal().toStdString(), "Total: R$ 13.009.897,50");
  EXPECT_EQ(j->cdsPesquisa.FieldByName("SITUACAO").AsString(), "Em Aberto");
  j->findChild<QCheckBox*>(QStringLiteral("STATUS"))->setChecked(false);
  j->btnNovaPesquisaClick();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 500);
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de 5.000 boletos");
  EXPECT_EQ(j->TextoTotal().toStdString(), "Total: R$ 13.015.000,00");

  // "Selecionar Tudo" marks the whole search, read or not; the pages read later come marked.
  j->SelecionaTudo();
  EXPECT_EQ(j->QtdSelecionados(), 5000);
  EXPECT_EQ(j->TextoSelecionado().toStdString(), "Selecionado: R$ 13.015.000,00");
  QApplication::processEvents();
  auto* barra = j->Grid()->verticalScrollBar();
  ASSERT_GT(barra->maximum(), 0);
  // The user drags the bar to its end.
  barra->triggerAction(QAbstractSlider::SliderToMaximum);
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 1000);
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 1.000 de 5.000 boletos");
  // Space on a slip unmarks it and takes its value off.
  j->cdsPesquisa.First();
  const auto primeiro = j->cdsPesquisa.FieldByName("VALORDOCUMENTO").AsCurrency();
  j->Grid()->setFocus();
  Espaco(j->Grid());
  EXPECT_EQ(j->QtdSelecionados(), 4999);
  EXPECT_EQ(j->TextoSelecionado(), QStringLiteral("Selecionado: ") +
                                       qv::finance::Reais(qv::data::Currency::FromInt(13015000) - primeiro));

  // The rest read page by page: every slip once, in the slips' order, its situation's text and mark.
  for (int i = 0; i < 8; ++i) j->findChild<QPushButton*>(QStringLiteral("btnMaisBoletos"))->click();
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 5000);
  EXPECT_FALSE(j->findChild<QPushButton*>(QStringLiteral("btnMaisBoletos"))->isEnabled());
  std::int64_t anterior = 0;
  int marcados = 0;
  std::string liquidados;
  for (j->cdsPesquisa.First(); !j->cdsPesquisa.Eof(); j->cdsPesquisa.Next()) {
    const auto codigo = j->cdsPesquisa.FieldByName("CODIGO").AsInteger();
    EXPECT_GT(codigo, anterior);
    anterior = codigo;
    marcados += j->cdsPesquisa.FieldByName("MARCADO").AsString() == "S";
    if (j->cdsPesquisa.FieldByName("STATUS").AsString() == "R")
      liquidados += j->cdsPesquisa.FieldByName("SITUACAO").AsString();
  }
  EXPECT_EQ(marcados, 4999);
  EXPECT_EQ(liquidados, "Liquidado");
  j->DesmarcaTudo();
  EXPECT_EQ(j->QtdSelecionados(), 0);
  EXPECT_EQ(j->TextoSelecionado().toStdString(), "Selecionado: R$ 0,00");
  j->close();
  QApplication::processEvents();
}

TEST_F(RetornoBoletoTest, ASearchLongerThanTenThousandSlipsShowsItsPageFirstAndItsSumAfter) {
  // One slip of ANA's 100,00 title (with the account's 2,50 fee: 102,50), then 10,049 copies of it
  // stored beside it: 10,050 open slips.
  const auto t = NovoTitulo(Cliente("ANA", "111.444.777-35"), "100", "NF-1");
  auto titulos = Titulos({t});
  TBoletoUtil(conta_).GeraBoleto(titulos);
  Insere("DO $$ DECLARE c text; BEGIN SELECT string_agg(quote_ident(column_name), ', ') INTO c FROM "
         "information_schema.columns WHERE table_schema = 'financeiro' AND table_name = 'boleto' AND column_name <> "
         "'bol_cd_boleto'; EXECUTE format('INSERT INTO financeiro.boleto (%1$s) SELECT %1$s FROM financeiro.boleto, "
         "generate_series(1, 10049) WHERE bol_cd_empresa = " + E() + "', c); END $$");
  Insere("ANALYZE financeiro.boleto");
  ASSERT_EQ(Valor("SELECT count(*) FROM financeiro.boleto WHERE bol_cd_empresa = " + E()), "10050");

  RegistraJanelasFinanceiro();
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  TForm_Boleto* j = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(j, "TForm_Boleto"));
  ASSERT_NE(j, nullptr);
  j->resize(1024, 640);
  j->show();
  // The window's own search on showing runs before the user can press anything.
  QApplication::processEvents();
  j->btnNovaPesquisaClick();
  // The page comes counted only up to ten thousand, and the sum is not yet taken.
  ASSERT_EQ(j->cdsPesquisa.RecordCount(), 500) << mensagens_;
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de mais de 10.000 boletos");
  EXPECT_EQ(j->TextoTotal().toStdString(), "Total: calculando…");
  EXPECT_TRUE(j->findChild<QPushButton*>(QStringLiteral("btnMaisBoletos"))->isEnabled());
  // Once the page is shown the whole search is counted and summed: 10,050 × 102,50.
  QApplication::processEvents();
  EXPECT_EQ(j->TextoPagina().toStdString(), "Exibindo 500 de 10.050 boletos");
  EXPECT_EQ(j->TextoTotal().toStdString(), "Total: R$ 1.030.125,00");

  // A search run again before its sum is taken marks the whole of it with the whole sum.
  j->btnNovaPesquisaClick();
  EXPECT_EQ(j->TextoTotal().toStdString(), "Total: calculando…");
  j->SelecionaTudo();
  EXPECT_EQ(j->QtdSelecionados(), 10050);
  EXPECT_EQ(j->TextoSelecionado().toStdString(), "Selecionado: R$ 1.030.125,00");
  EXPECT_EQ(j->TextoTotal().toStdString(), "Total: R$ 1.030.125,00");
  QApplication::processEvents();
  EXPECT_EQ(j->TextoTotal().toStdString(), "Total: R$ 1.030.125,00");
  j->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace qv::finance::boletos

namespace qv::finance::boletos {
namespace {

// At 1024x640 every page of the slip window lies inside it: the pages took the height of the slip's
// data page, taller than the screen, so the list's footer ("Exibindo …") and the titles page's
// totals sat below the window's lower edge, to be scrolled to.
TEST_F(RetornoBoletoTest, EachPageOfTheSlipWindowFitsTheSmallScreenWithoutScrolling) {
  RegistraJanelasFinanceiro();
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  QDir().mkpath(QStringLiteral(QV_FINANCE_ARTEFACTS));
  TForm_Boleto* j = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(j, "TForm_Boleto"));
  QPointer<TForm_Boleto> guarda(j);
  j->resize(1024, 640);
  j->show();
  QApplication::processEvents();
  auto* area = j->findChild<QScrollArea*>(QStringLiteral("cxPageControl1Rolagem"));
  ASSERT_NE(area, nullptr);
  const std::pair<const char*, std::function<void()>> paginas[] = {
      {"os boletos", [] {}}, {"os títulos", [j] { j->EntraTitulos(); }}, {"os retornos", [j] { j->EntraRetornos(); }}};
  for (const auto& [pagina, entra] : paginas) {
    entra();
    QApplication::processEvents();
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << pagina;
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << pagina;
  }
  // The titles' customer filter reads what is typed into it, code and name, and the list each
  // customer's name: it was cut to "CLIENTE ROB…" while the amount took the rest of the row.
  NovoTitulo(Cliente("CLIENTE ROBO LTDA", "111.444.777-35"), "2345.67", "BOL-1");
  j->EntraTitulos();
  j->FiltraVencimentoTitulo()->setChecked(false);
  j->BuscaTitulos();
  QApplication::processEvents();
  ASSERT_EQ(j->cdsTitulos.RecordCount(), 1);
  {
    QTableView* lista = j->GradeTitulos();
    int coluna = -1;
    for (int i = 0; i < lista->model()->columnCount(); ++i)
      if (lista->model()->headerData(i, Qt::Horizontal).toString() == QStringLiteral("Cliente")) coluna = i;
    ASSERT_GE(coluna, 0);
    const QString nome = lista->model()->index(0, coluna).data().toString();
    EXPECT_GE(lista->columnWidth(coluna), lista->fontMetrics().horizontalAdvance(nome)) << nome.toStdString();
  }
  for (auto* e : j->findChildren<QLineEdit*>())
    if (e->isVisible() && (e->placeholderText() == QStringLiteral("Código") || e->placeholderText().startsWith(QStringLiteral("Nome"))))
      EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->placeholderText() == QStringLiteral("Código")
                                                                  ? QStringLiteral("000000")
                                                                  : QStringLiteral("CLIENTE ROBO LTDA")))
          << e->placeholderText().toStdString();
  qv::finance::teste::FotoJanela(*j, "emissao_boleto_titulos_filtro_1024x640.png");
  delete guarda;
}

}  // namespace
}  // namespace qv::finance::boletos
