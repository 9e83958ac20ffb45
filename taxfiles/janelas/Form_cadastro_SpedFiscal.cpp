/*
 * Builds and runs the two-tab dialog that asks for a month's Sped Fiscal file. FormCreate loads
 * the inventory closings, the adjustment codes, the earlier files (cdsSped) and the company's
 * options (cdsConfiguracoes), and then proposes last month, which in turn decides whether Registro
 * H is ticked. Two edit modes, one for the credit balance of an earlier file and one for the
 * options, each lock the other tab, so that they cannot overlap and nothing is generated halfway
 * through an edit. cxButton1Click makes the checks, puts its questions and starts the worker,
 * closing the window when the start is accepted.
 */
#include "taxfiles/janelas/Form_cadastro_SpedFiscal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/Sistema.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Efd.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "taxfiles/janelas/JanelaArquivoFiscal.h"
#include "taxfiles/requests/ThreadArquivoFiscal.h"

namespace qv::arquivosfiscais {

using qv::data::Date;
using qv::data::Variant;

namespace spedfiscal_detail {


// The option flags, in their order on screen, with the configuration key each one writes.
struct Opcao {
  // Serves both as the check box's object name and as the column name in cdsConfiguracoes, so a
  // change here has to be made in FormCreate's field list too.
  const char* chave;
  const char* texto;
};
// The position of an entry ties it to its check box: the caixas arrays in the constructor,
// OpcoesParaTela and TelaParaOpcoes list the boxes in this same order. A new option inserted in
// one place alone would make the boxes after it read and write a neighbour's key.
constexpr Opcao kOpcoes[] = {{"rB", "Gera Registros B (DF)"},      {"rK", "Gera Registros K"},
                             {"r1400", "Gera Registro 1400"},         {"r1600", "Gera Registro 1600"},
                             {"r1700", "Gera Registro 1700"},         {"apuracao", "Gera Apuração do IPI Mensal"},
                             {"trimestral", "Gera Inventário Trimestral"}, {"r1300", "Gera Registro 1300 (combustíveis)"}};

// Reads the integer flags and the one-character rEstornoICMS alike, by comparing text. Other
// values, an empty one included, count as off.
bool Ligado(const qv::data::Field& f) {
  const std::string t = f.AsString();
  return t == "1" || t == "True" || t == "true";
}

}  // namespace spedfiscal_detail

using namespace spedfiscal_detail;

TForm_cadastro_SpedFiscal::TForm_cadastro_SpedFiscal(QWidget* parent, Date hoje) : QDialog(parent), hoje_(hoje) {
  setObjectName(QStringLiteral("Form_cadastro_SpedFiscal"));
  setWindowTitle(QStringLiteral("Sped Fiscal"));
  // Closing destroys the window, so the caller must create it with new and drop its pointer
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* raiz = new QVBoxLayout(this);
  cxPageControl1 = new QTabWidget;
  cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
  raiz->addWidget(cxPageControl1);

  // ---- "Parametros" ----
  auto* parametros = new QWidget;
  parametros->setObjectName(QStringLiteral("Parametros"));
  auto* p = new QGridLayout(parametros);
  periodo_ = new QGroupBox(QStringLiteral("Período"));
  auto* lp = new QHBoxLayout(periodo_);
  cbMes = new QComboBox;
  cbMes->setObjectName(QStringLiteral("cbMes"));
  PreencheMeses(*cbMes);
  sedAno = new QSpinBox;
  sedAno->setObjectName(QStringLiteral("sedAno"));
  sedAno->setRange(2013, 9999);
  lp->addWidget(new QLabel(QString::fromUtf8("Mês")));
  lp->addWidget(cbMes, 1);
  lp->addWidget(new QLabel(QStringLiteral("Ano")));
  lp->addWidget(sedAno);
  p->addWidget(periodo_, 0, 0);

  finalidade_ = new QGroupBox(QStringLiteral("Finalidade"));
  finalidade_->setObjectName(QStringLiteral("cxRadioGroup1"));
  auto* lf = new QHBoxLayout(finalidade_);
  cxRadioGroup1 = new QButtonGroup(this);
  // Ids 0 and 1 become 1 and 2 in Finalidade.
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(i == 0 ? QStringLiteral("Normal") : QStringLiteral("Substituto"));
    r->setObjectName(QStringLiteral("rbFinalidade%1").arg(i + 1));
    cxRadioGroup1->addButton(r, i);
    lf->addWidget(r);
  }
  cxRadioGroup1->button(0)->setChecked(true);
  p->addWidget(finalidade_, 0, 1);

  ckRegistroH = new QGroupBox(QStringLiteral("Registro H - Inventário"));
  ckRegistroH->setObjectName(QStringLiteral("ckRegistroH"));
  // A checkable group box disables its contents while unticked, so the closing and the reason can
  // be chosen only with Registro H on.
  ckRegistroH->setCheckable(true);
  ckRegistroH->setChecked(false);
  auto* lh = new QVBoxLayout(ckRegistroH);
  auto* lfe = new QFormLayout;
  lcbFechamentoEstoque = new QComboBox;
  lcbFechamentoEstoque->setObjectName(QStringLiteral("lcbFechamentoEstoque"));
  lfe->addRow(QStringLiteral("Fechamento de Inventário"), lcbFechamentoEstoque);
  lh->addLayout(lfe);
  auto* motivo = new QGroupBox(QStringLiteral("Motivo do Inventário"));
  motivo->setObjectName(QStringLiteral("rgMotivoinventario"));
  auto* lm = new QGridLayout(motivo);
  rgMotivoinventario = new QButtonGroup(this);
  const char* motivos[] = {"Final do período", "Mudança de tributação ICMS", "Baixa cadastral ou Paralisação",
                           "Alteração de regime de pagamento", "Determinação dos fiscos"};
  // Two per row: the fifth reason, i = 4, lands in row 2, column 0. The id plus 1 is the reason's
  // number, so the order of the captions matters.
  for (int i = 0; i < 5; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(motivos[i]));
    r->setObjectName(QStringLiteral("rbMotivo%1").arg(i + 1));
    rgMotivoinventario->addButton(r, i);
    lm->addWidget(r, i / 2, i % 2);
  }
  rgMotivoinventario->button(0)->setChecked(true);
  lh->addWidget(motivo);
  p->addWidget(ckRegistroH, 1, 0, 1, 2);
  // Wraps the combo box just created; the list itself is filled by Carrega in FormCreate.
  fechamentos_ = std::make_unique<TListaFechamentos>(*lcbFechamentoEstoque);

  auto* anterior = new QGroupBox(QStringLiteral("Sped Anterior"));
  anterior->setObjectName(QStringLiteral("cxGroupBox3"));
  auto* la = new QGridLayout(anterior);
  edDataSped = CampoSoLeitura("DATASPED");
  edDataGeracao = CampoSoLeitura("DATAGERADO");
  edMaquina = CampoSoLeitura("NOMEMAQUINA");
  edUsuario = CampoSoLeitura("NOMEUSUARIO");
  edSaldo = new QDoubleSpinBox;
  edSaldo->setObjectName(QStringLiteral("SALDOCREDOR"));
  edSaldo->setRange(0, 999999999999.99);
  edSaldo->setDecimals(2);
  edSaldo->setGroupSeparatorShown(true);
  // The balance opens for typing through EditandoSaldo, once "Editar" is pressed.
  edSaldo->setEnabled(false);
  la->addWidget(new QLabel(QStringLiteral("Data Sped")), 0, 0);
  la->addWidget(edDataSped, 0, 1);
  la->addWidget(new QLabel(QStringLiteral("Data Geração")), 0, 2);
  la->addWidget(edDataGeracao, 0, 3);
  la->addWidget(new QLabel(QString::fromUtf8("Máquina")), 1, 0);
  la->addWidget(edMaquina, 1, 1);
  la->addWidget(new QLabel(QString::fromUtf8("Usuário")), 1, 2);
  la->addWidget(edUsuario, 1, 3);
  la->addWidget(new QLabel(QStringLiteral("Saldo Credor Anterior")), 2, 0);
  la->addWidget(edSaldo, 2, 1);
  auto* lb = new QHBoxLayout;
  btAnterior = new QToolButton;
  btAnterior->setObjectName(QStringLiteral("btAnterior"));
  btAnterior->setText(QStringLiteral("Anterior"));
  btProximo = new QToolButton;
  btProximo->setObjectName(QStringLiteral("btProximo"));
  btProximo->setText(QStringLiteral("Próximo"));
  cxButton3 = BotaoNomeado("cxButton3", "Editar");
  cxButton4 = BotaoNomeado("cxButton4", "Salvar");
  cxButton5 = BotaoNomeado("cxButton5", "Cancelar");
  // The casts give the buttons one common pointer type, which the braced list needs in order to be
  // deduced.
  for (QWidget* w : {static_cast<QWidget*>(btAnterior), static_cast<QWidget*>(btProximo),
                     static_cast<QWidget*>(cxButton3), static_cast<QWidget*>(cxButton4),
                     static_cast<QWidget*>(cxButton5)})
    lb->addWidget(w);
  la->addLayout(lb, 2, 2, 1, 2);
  p->addWidget(anterior, 2, 0, 1, 2);

  auto* lbotoes = new QHBoxLayout;
  lbotoes->addStretch(1);
  cxButton1 = BotaoNomeado("cxButton1", "Gerar");
  cxButton2 = BotaoNomeado("cxButton2", "Cancelar");
  lbotoes->addWidget(cxButton1);
  lbotoes->addWidget(cxButton2);
  p->addLayout(lbotoes, 3, 0, 1, 2);
  cxPageControl1->addTab(parametros, QString::fromUtf8("Parâmetros"));

  // ---- "Configurações" ----
  auto* configuracoes = new QWidget;
  configuracoes->setObjectName(QStringLiteral("Configuracoes"));
  auto* c = new QVBoxLayout(configuracoes);
  opcoes_ = new QGroupBox(QStringLiteral("Opções de geração de registros"));
  opcoes_->setObjectName(QStringLiteral("gbOpcoes"));
  auto* lo = new QGridLayout(opcoes_);
  // Addresses of the member pointers, so that the loop can create each box and store it in its own
  // member. The order is that of kOpcoes.
  QCheckBox** caixas[] = {&ckB, &ckK, &ck1400, &ck1600, &ck1700, &ckApuracao, &ckTrimestral, &ck1300};
  for (std::size_t i = 0; i < std::size(kOpcoes); ++i) {
    *caixas[i] = new QCheckBox(QString::fromUtf8(kOpcoes[i].texto));
    (*caixas[i])->setObjectName(QString::fromLatin1(kOpcoes[i].chave));
    // The eight boxes fill rows 0 to 3 in pairs; for example, i = 5 goes to row 2, column 1. The
    // E111 controls therefore start at row 4.
    lo->addWidget(*caixas[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  ckgeraestornoicmsse111 = new QCheckBox(QStringLiteral("Gera Estorno ICMS - E111"));
  ckgeraestornoicmsse111->setObjectName(QStringLiteral("ckgeraestornoicmsse111"));
  lo->addWidget(ckgeraestornoicmsse111, 4, 0);
  auto* e111 = new QGroupBox(QStringLiteral("E111"));
  auto* le = new QGridLayout(e111);
  // Makes one adjustment-code row: label, editor and search button. The button's object name is
  // the editor's plus "Pesquisa", and HabilitaE111 relies on that to find it. The slots capture e
  // by value because the local variable is gone when they run.
  const auto editorCodigo = [&](const char* nome, int linha, const char* rotulo) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    // The published codes: the state's two letters, then six digits ("SP020001").
    e->setMaxLength(8);
    // Both parts are optional so that typing can pass through "S", "SP" and "SP02". This also lets
    // an incomplete code stand, so the full form is checked on saving, in RecusaCodigoAjuste.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,2}[0-9]{0,6}")), e));
    // textEdited is emitted for the user's typing and not for setText, so changing the text inside
    // the slot does not call it again.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) {
        // setText moves the cursor to the end and clears the modified flag, so both are put back;
        // otherwise a letter corrected in the middle of a code would throw the cursor to its end.
        const int cursor = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursor);
        e->setModified(true);
      }
    });
    // RecusaCodigoAjuste quotes this name in its messages, to tell the user which of the three
    // codes is refused.
    e->setAccessibleName(QString::fromUtf8(rotulo));
    // Sends the editor's key presses through eventFilter, which drops unwanted keys before the
    // editor sees them.
    e->installEventFilter(this);
    // The code is taken by Enter and by Tab; Enter goes no further (the dialog would press a button).
    qv::core::gui::AoInformarCodigoNoDialogo(e, [this, e] { AjusteDigitado(e); });
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Pesquisa"));
    b->setText(QStringLiteral("..."));
    connect(b, &QToolButton::clicked, this, [this, e] { qv::ui::guarded([this, e] { AjustePesquisado(e); }); });
    le->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, 0);
    le->addWidget(e, linha, 1);
    le->addWidget(b, linha, 2);
    return e;
  };
  // Makes a percentage box in the columns to the right of the code editor on the same row, limited
  // to 0 to 100 with two decimals.
  const auto percentual = [&](const char* nome, int linha, const char* rotulo) {
    auto* s = new QDoubleSpinBox;
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(0, 100);
    s->setDecimals(2);
    le->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, 3);
    le->addWidget(s, linha, 4);
    return s;
  };
  dbajuste = editorCodigo("dbajuste", 0, "Cód. de Ajuste de apuração Estorno");
  edPercentualEstorno = percentual("rPercentualICMSEstorno", 0, "Valor % ICMS Base");
  dbequilibrio = editorCodigo("dbequilibrio", 1, "Cód. de Ajuste de apuração Equilíbrio");
  edPercentualEquilibrio = percentual("rPercentualICMSEquilibrio", 1, "Fundo Equilíbrio %");
  dbestorno = editorCodigo("dbestorno", 2, "Cód. de Ajuste Estorno Crédito");
  auto* lo2 = new QVBoxLayout;
  lo2->addWidget(e111);
  lo->addLayout(lo2, 5, 0, 1, 2);
  c->addWidget(opcoes_);
  auto* lc = new QHBoxLayout;
  lc->addStretch(1);
  cxButton8 = BotaoNomeado("cxButton8", "Editar");
  cxButton6 = BotaoNomeado("cxButton6", "Salvar");
  cxButton7 = BotaoNomeado("cxButton7", "Cancelar");
  lc->addWidget(cxButton8);
  lc->addWidget(cxButton6);
  lc->addWidget(cxButton7);
  c->addLayout(lc);
  c->addStretch(1);
  cxPageControl1->addTab(configuracoes, QStringLiteral("Configurações"));
  setFixedSize(760, 560);

  // Held as a replaceable function, so the search can be run without its window. It returns the
  // chosen CODIGOAJUSTE, or an empty string when nothing is chosen. The loaded table is passed
  // along when it has rows.
  PesquisaAjuste = [this]() -> std::string {
    auto achado = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TAjusteApuracao"),
                                                          cdscomboajuste.IsEmpty() ? nullptr : &cdscomboajuste);
    return achado ? achado->GetCampo("CODIGOAJUSTE").AsString() : std::string();
  };

  // Connected before FormCreate runs, because the month set there has to go through MesMudou to
  // prepare Registro H.
  connect(cbMes, &QComboBox::currentIndexChanged, this, [this] { qv::ui::guarded([this] { MesMudou(); }); });
  connect(ckRegistroH, &QGroupBox::toggled, this, [this](bool m) { qv::ui::guarded([this, m] { RegistroHMudou(m); }); });
  connect(cxButton1, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton1Click(); }); });
  connect(cxButton2, &QPushButton::clicked, this, &QDialog::close);
  connect(cxButton3, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton3Click(); }); });
  connect(cxButton4, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton4Click(); }); });
  connect(cxButton5, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton5Click(); }); });
  connect(cxButton8, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton8Click(); }); });
  connect(cxButton6, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton6Click(); }); });
  connect(cxButton7, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton7Click(); }); });
  connect(btAnterior, &QToolButton::clicked, this, [this] {
    // RecNo counts from 1, so the first row has no earlier one to move to; the display is
    // refreshed either way.
    if (!cdsSped.IsEmpty() && cdsSped.RecNo() > 1) cdsSped.Prior();
    MostraHistorico();
  });
  connect(btProximo, &QToolButton::clicked, this, [this] {
    if (!cdsSped.IsEmpty() && cdsSped.RecNo() < cdsSped.RecordCount()) cdsSped.Next();
    MostraHistorico();
  });
  // toggled also fires when OpcoesParaTela sets the box, so the E111 editors follow a load or a
  // cancel as well as a click.
  connect(ckgeraestornoicmsse111, &QCheckBox::toggled, this, [this] { HabilitaE111(); });
  // The tanks and pumps of a fuel seller are kept nowhere in the program: the option is kept as the
  // company stores it, and the user is told the file goes out without the register.
  connect(ck1300, &QCheckBox::clicked, this, [](bool marcado) {
    // Tied to clicked, which setChecked does not emit: the warning appears when the user ticks the
    // box and not when a stored option is loaded.
    if (marcado) qv::ui::service().message(qv::ui::MessageKind::Warning, QString::fromUtf8(kSem1300));
  });
  connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int aba) {
    // Tab 1 is the options tab, the second one added. The caption changes with the year of hoje_,
    // not with the year chosen for the file, while the stored key stays r1600.
    if (aba == 1)
      ck1600->setText(hoje_.Ano() < 2022 ? QStringLiteral("Gera Registro 1600") : QStringLiteral("Gera Registro 1601"));
  });
  // Needs the widgets and the connections above, so it has to stay last in the constructor.
  qv::ui::guarded([this] { FormCreate(); });
}

// Destroying a unique_ptr needs the complete type it holds, and TListaFechamentos is complete in
// this source file.
TForm_cadastro_SpedFiscal::~TForm_cadastro_SpedFiscal() = default;

// Gives 1 to 12, or 0 while the list has no selection, as happens briefly in FormCreate; MesMudou
// returns early in that case.
int TForm_cadastro_SpedFiscal::Mes() const { return cbMes->currentIndex() + 1; }
int TForm_cadastro_SpedFiscal::Ano() const { return sedAno->value(); }
int TForm_cadastro_SpedFiscal::Finalidade() const { return cxRadioGroup1->checkedId() + 1; }
bool TForm_cadastro_SpedFiscal::RegistroH() const { return ckRegistroH->isChecked(); }
// The code of the chosen closing, or 0 when Registro H is off, so that a closing left selected in
// the disabled list is not sent.
std::int64_t TForm_cadastro_SpedFiscal::Inventario() const {
  return ckRegistroH->isChecked() ? fechamentos_->Codigo() : 0;
}
// Gives 1 to 5 whether or not Registro H is ticked, since the first reason is selected from the
// start.
int TForm_cadastro_SpedFiscal::MotivoInventario() const { return rgMotivoinventario->checkedId() + 1; }

// The order matters: the closings and the options have to be loaded before the month is set at the
// end, because that change reads the "trimestral" option and looks up a closing.
void TForm_cadastro_SpedFiscal::FormCreate() {
  cxPageControl1->setCurrentIndex(0);
  fechamentos_->Carrega();
  // The adjustment codes from the cached table, or from the server when the cache is not there.
  const auto cache = qv::os::InstallRoot::Auxiliares() / "AJUSTEAPURACAO.XML";
  // With an error code, exists does not throw: a path that cannot be examined counts as absent and
  // the table is asked of the server.
  std::error_code ec;
  if (std::filesystem::exists(cache, ec)) {
    cdscomboajuste.LoadFromFile(cache);
  } else {
    qv::core::TClasseBase("TAjusteApuracao").BDToClientDataset(cdscomboajuste);
  }

  // The history of the last six years, the latest shown.
  qv::core::TClasseBase sped("TSpedFiscal");
  sped.CriaCamposCDS(cdsSped, true);
  // SALDOOLD holds the balance as it was before an edit, for cxButton4Click to compare against.
  // When the class does not supply the column, the dataset is closed, extended and created again,
  // while it has no rows to lose.
  if (!cdsSped.FindField("SALDOOLD")) {
    cdsSped.Close();
    cdsSped.AddFieldDef("SALDOOLD", qv::data::ftFloat);
    cdsSped.CreateDataSet();
  }
  sped.SetFiltro("EMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // Counted from the first day of the current month: with hoze_ on 15 March 2025 the limit is 1
  // March 2019.
  sped.SetFiltro("DATASPED", qv::core::tcMaiorQue, Variant(Date(hoje_.Ano(), hoje_.Mes(), 1).AddMeses(-72)));
  // Read into a separate dataset and copied by field name, so that cdsSped keeps its own structure
  // with SALDOOLD. Columns that cdsSped lacks are skipped.
  qv::data::DataSet lidos;
  sped.BDToClientDataset(lidos);
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsSped.Append();
    for (int i = 0; i < lidos.FieldCount(); ++i)
      if (auto* f = cdsSped.FindField(lidos.Fields(i).FieldName())) f->SetValue(lidos.Fields(i).Value());
    // Both balances start out equal, so an untouched row shows no difference.
    cdsSped.FieldByName("SALDOOLD").SetValue(lidos.FieldByName("SALDOCREDOR").Value());
    cdsSped.Post();
  }
  if (!cdsSped.IsEmpty()) cdsSped.Last();
  MostraHistorico();

  // The configuration row of the company, as the section reads it.
  cdsConfiguracoes.Close();
  cdsConfiguracoes.ClearFieldDefs();
  cdsConfiguracoes.AddFieldDef("codigo", qv::data::ftInteger);
  // These names must match the keys of kOpcoes, since the screen is filled and read back by
  // looking the columns up under those keys.
  for (const char* k : {"r1300", "r1400", "r1600", "r1700", "trimestral", "apuracao", "rB", "rK"})
    cdsConfiguracoes.AddFieldDef(k, qv::data::ftInteger);
  cdsConfiguracoes.AddFieldDef("rEstornoICMS", qv::data::ftString, 1);
  cdsConfiguracoes.AddFieldDef("rPercentualICMSEstorno", qv::data::ftFloat);
  cdsConfiguracoes.AddFieldDef("rCodigoAjusteEstorno", qv::data::ftString, 15);
  cdsConfiguracoes.AddFieldDef("rPercentualICMSEquilibrio", qv::data::ftFloat);
  cdsConfiguracoes.AddFieldDef("rCodigoAjusteEquilibrio", qv::data::ftString, 15);
  cdsConfiguracoes.AddFieldDef("rCodigoAjusteEstornoCredito", qv::data::ftString, 15);
  // Keys of the section the window does not edit: carried through a save so that it keeps them.
  cdsConfiguracoes.AddFieldDef("perfil", qv::data::ftString, 1);
  cdsConfiguracoes.AddFieldDef("indativ", qv::data::ftString, 1);
  cdsConfiguracoes.AddFieldDef("codreceita", qv::data::ftString, 20);
  cdsConfiguracoes.AddFieldDef("diavencimento", qv::data::ftInteger);
  cdsConfiguracoes.CreateDataSet();
  qv::app::TEmpresaConfiguracao conf;
  conf.Ler(qv::core::EmpresaLogada(), qv::app::tpDocSPED);
  const auto& s = conf.Sped();
  cdsConfiguracoes.Append();
  cdsConfiguracoes.FieldByName("codigo").SetValue(Variant(conf.Codigo()));
  // Turns the stored text into 1 or 0 by the same rule as Ligado, so "True" and "1" both become 1
  // and an empty text becomes 0.
  const auto flag = [](const std::string& t) { return Variant(std::int64_t{t == "1" || t == "True" || t == "true"}); };
  cdsConfiguracoes.FieldByName("r1300").SetValue(flag(s.r1300()));
  cdsConfiguracoes.FieldByName("r1400").SetValue(flag(s.r1400()));
  cdsConfiguracoes.FieldByName("r1600").SetValue(flag(s.r1600()));
  cdsConfiguracoes.FieldByName("r1700").SetValue(flag(s.r1700()));
  cdsConfiguracoes.FieldByName("trimestral").SetValue(flag(s.trimestral()));
  cdsConfiguracoes.FieldByName("apuracao").SetValue(flag(s.apuracao()));
  cdsConfiguracoes.FieldByName("rB").SetValue(flag(s.rB()));
  cdsConfiguracoes.FieldByName("rK").SetValue(flag(s.rK()));
  // The column holds a single character, so a stored "True" is reduced to "1" before it goes in.
  cdsConfiguracoes.FieldByName("rEstornoICMS").SetValue(Variant(std::string(flag(s.rEstornoICMS()).AsInteger() ? "1" : "0")));
  cdsConfiguracoes.FieldByName("rPercentualICMSEstorno").SetValue(Variant(s.rPercentualICMSEstorno()));
  cdsConfiguracoes.FieldByName("rCodigoAjusteEstorno").SetValue(Variant(s.rCodigoAjusteEstorno()));
  cdsConfiguracoes.FieldByName("rPercentualICMSEquilibrio").SetValue(Variant(s.rPercentualICMSEquilibrio()));
  cdsConfiguracoes.FieldByName("rCodigoAjusteEquilibrio").SetValue(Variant(s.rCodigoAjusteEquilibrio()));
  cdsConfiguracoes.FieldByName("rCodigoAjusteEstornoCredito").SetValue(Variant(s.rCodigoAjusteEstornoCredito()));
  cdsConfiguracoes.FieldByName("perfil").SetValue(Variant(s.perfil()));
  cdsConfiguracoes.FieldByName("indativ").SetValue(Variant(s.indativ()));
  cdsConfiguracoes.FieldByName("codreceita").SetValue(Variant(s.codreceita()));
  cdsConfiguracoes.FieldByName("diavencimento").SetValue(Variant(s.diavencimento()));
  cdsConfiguracoes.Post();
  // Shows the row just posted; the two calls after it start the window in viewing mode, with both
  // tabs open.
  OpcoesParaTela();
  EditandoOpcoes(false);
  EditandoSaldo(false);

  const Date anterior = MesAnterior(hoje_);
  {
    // The year is set before the month because RegistroHMudou reads it to work out the closing's
    // date.
    const QSignalBlocker b(sedAno);
    sedAno->setValue(anterior.Ano());
  }
  // Clearing the selection first makes the next line a real change. If the list already stood at
  // January and last month were January, setting index 0 would emit no signal and Registro H would
  // be left unprepared.
  cbMes->setCurrentIndex(-1);
  cbMes->setCurrentIndex(anterior.Mes() - 1);
}

// February is an inventory month for all companies; May, August and November count only with the
// quarterly option. It reads the dataset rather than the check box, so a newly ticked option
// counts once it is written there on saving.
bool TForm_cadastro_SpedFiscal::MesDeInventario(int mes) const {
  const bool trimestral = cdsConfiguracoes.FieldByName("trimestral").AsInteger() == 1;
  return mes == 2 || (trimestral && (mes == 5 || mes == 8 || mes == 11));
}

void TForm_cadastro_SpedFiscal::MesMudou() {
  if (cbMes->currentIndex() < 0) return;
  const bool marcar = MesDeInventario(Mes());
  // setChecked emits toggled only when the state changes, so an unchanged state needs this direct
  // call. Going from February to May with the quarterly option, the box stays ticked but the
  // closing must move from 31 December to 31 March. When the state does change, the signal makes
  // the call instead, so it runs once in both cases.
  if (ckRegistroH->isChecked() == marcar) RegistroHMudou(marcar);
  ckRegistroH->setChecked(marcar);
}

void TForm_cadastro_SpedFiscal::RegistroHMudou(bool marcado) {
  lcbFechamentoEstoque->setEnabled(marcado);
  if (!marcado) return;
  // The closing taken on the inventory's date: 31 December for February, the quarter's end for the
  // quarterly months; else the last one.
  const int mes = Mes(), ano = Ano();
  // Outside February the date is the last day of the month two before, wrapping into the previous
  // year. May 2025 gives 31 March 2025; January 2025, ticked by hand, has 1 - 2 = -1, below 1, so
  // it becomes month 11 of 2024 and gives 30 November 2024.
  const Date data = mes == 2 ? Date(ano - 1, 12, 31) : UltimoDia(mes - 2 < 1 ? mes + 10 : mes - 2, mes - 2 < 1 ? ano - 1 : ano);
  if (!fechamentos_->Localiza(data)) fechamentos_->Ultimo();
}

// Copies the current row of cdsSped to the read-only fields, so it has to be called after each
// move, save or cancel. An empty history clears them instead of reading a row that does not exist.
void TForm_cadastro_SpedFiscal::MostraHistorico() {
  if (cdsSped.IsEmpty()) {
    for (QLineEdit* e : {edDataSped, edDataGeracao, edMaquina, edUsuario}) e->clear();
    edSaldo->setValue(0);
    return;
  }
  const auto texto = [this](const char* campo) { return QString::fromStdString(cdsSped.FieldByName(campo).AsString()); };
  edDataSped->setText(QString::fromStdString(cdsSped.FieldByName("DATASPED").AsDate().ToString()));
  edDataGeracao->setText(QString::fromStdString(cdsSped.FieldByName("DATAGERADO").AsDate().ToString()));
  // Falls back to the MAQUINA column when the row carries no machine name.
  edMaquina->setText(texto("NOMEMAQUINA").isEmpty() ? texto("MAQUINA") : texto("NOMEMAQUINA"));
  edUsuario->setText(texto("NOMEUSUARIO"));
  edSaldo->setValue(cdsSped.FieldByName("SALDOCREDOR").AsFloat());
}

// Switches the balance between viewing and editing. The period is locked as well, because a new
// balance row takes its date from the chosen month, and the options tab is closed until the edit
// ends.
void TForm_cadastro_SpedFiscal::EditandoSaldo(bool editando) {
  cxButton3->setVisible(!editando);
  btAnterior->setVisible(!editando);
  btProximo->setVisible(!editando);
  cxButton4->setVisible(editando);
  cxButton5->setVisible(editando);
  for (QWidget* w : {static_cast<QWidget*>(periodo_), static_cast<QWidget*>(finalidade_),
                     static_cast<QWidget*>(cxButton1), static_cast<QWidget*>(cxButton2)})
    w->setEnabled(!editando);
  cxPageControl1->setTabEnabled(1, !editando);
  edSaldo->setEnabled(editando);
}

// Opens the shown row for editing, first creating one when there is no history. saldoNovo_
// remembers which case it was, so that saving inserts or updates, and cancelling knows whether a
// row has to be removed.
void TForm_cadastro_SpedFiscal::cxButton3Click() {
  saldoNovo_ = cdsSped.IsEmpty();
  if (saldoNovo_) {
    // No history: the balance is typed for the month before the chosen one.
    const Date mes = Date(Ano(), Mes(), 1).AddMeses(-1);
    auto* sistema = qv::app::TSistema::Instancia();
    cdsSped.Append();
    cdsSped.FieldByName("EMPRESA").SetValue(Variant(qv::core::EmpresaLogada()));
    cdsSped.FieldByName("SALDOCREDOR").SetValue(Variant(0.0));
    cdsSped.FieldByName("SALDOOLD").SetValue(Variant(0.0));
    cdsSped.FieldByName("DATASPED").SetValue(Variant(mes));
    cdsSped.FieldByName("MAQUINA").SetValue(Variant(qv::core::MaquinaLogada()));
    cdsSped.FieldByName("USUARIO").SetValue(Variant(qv::core::UsuarioLogado()));
    cdsSped.FieldByName("FINALIDADE").SetValue(Variant(std::int64_t{0}));
    cdsSped.FieldByName("MODIFICADOMANUAL").SetValue(Variant(std::int64_t{1}));
    cdsSped.FieldByName("DATAGERADO").SetValue(Variant(hoje_));
    if (sistema && sistema->Usuario())
      cdsSped.FieldByName("NOMEUSUARIO").SetValue(sistema->Usuario()->GetCampo("NOME"));
    if (sistema) cdsSped.FieldByName("NOMEMAQUINA").SetValue(Variant(sistema->NomeMaquina()));
    // Posted before the edit begins, so Cancel later returns to this row and does not remove it;
    // cxButton5Click deletes it separately.
    cdsSped.Post();
    MostraHistorico();
  }
  cdsSped.Edit();
  // Taken again at each edit, so that a second change to the same row is compared with the balance
  // last held and not with the one first loaded.
  cdsSped.FieldByName("SALDOOLD").SetValue(cdsSped.FieldByName("SALDOCREDOR").Value());
  EditandoSaldo(true);
}

void TForm_cadastro_SpedFiscal::cxButton4Click() {
  // If an earlier attempt threw after the Post below, the row is no longer in edit state and has
  // to be reopened. SALDOOLD still holds the old balance then, so the retry sees the difference
  // and saves again.
  if (cdsSped.State() != qv::data::DataSetState::dsEdit) cdsSped.Edit();
  cdsSped.FieldByName("SALDOCREDOR").SetValue(Variant(edSaldo->value()));
  cdsSped.Post();
  const double saldo = cdsSped.FieldByName("SALDOCREDOR").AsFloat(), antes = cdsSped.FieldByName("SALDOOLD").AsFloat();
  // The editor has two decimals, so half a cent separates a real change from floating-point noise:
  // 100.00 to 100.01 is saved, while an unchanged balance writes nothing to the server.
  if (std::abs(saldo - antes) >= 0.005 || (saldoNovo_ && saldo != 0)) {
    qv::core::TClasseBase sped("TSpedFiscal");
    sped.ClientDatasetToObjeto(cdsSped);
    sped.SetCampo("USUARIO", Variant(qv::core::UsuarioLogado()));
    sped.SetCampo("MAQUINA", Variant(qv::core::MaquinaLogada()));
    sped.SetCampo("MODIFICADOMANUAL", Variant(std::int64_t{1}));
    if (!sped.Valida()) {
      std::string faltam;
      for (const auto& e : sped.Erro()) faltam += e;
      // Leaves before saldoNovo_ is reset and the mode is switched, so the window stays in editing
      // and the user can try again or cancel.
      throw qv::core::AppError("Obrigatório(s) preenchimento do(s) Campo(s):", faltam);
    }
    if (saldoNovo_ || sped.GetCampo("CODIGO").AsInt64() <= 0) {
      sped.Insere();
      cdsSped.Edit();
      // Keeps the code of the inserted record in the local row; without it, the next edit would
      // find a code of 0 and insert a second record.
      cdsSped.FieldByName("CODIGO").SetValue(sped.GetCampo("CODIGO"));
      cdsSped.Post();
    } else {
      sped.Atualiza();
    }
  } else if (saldoNovo_) {
    // Nothing typed: the row appended for the edit goes.
    cdsSped.Delete();
  }
  saldoNovo_ = false;
  MostraHistorico();
  EditandoSaldo(false);
}

void TForm_cadastro_SpedFiscal::cxButton5Click() {
  // Cancel undoes the open edit, and a row appended for that edit is then deleted, leaving the
  // history empty again.
  if (cdsSped.State() == qv::data::DataSetState::dsEdit) cdsSped.Cancel();
  if (saldoNovo_ && !cdsSped.IsEmpty()) cdsSped.Delete();
  saldoNovo_ = false;
  MostraHistorico();
  EditandoSaldo(false);
}

// Switches the options between viewing and editing. Closing the first tab also puts "Gerar" out of
// reach, so a file is not started with options half changed.
void TForm_cadastro_SpedFiscal::EditandoOpcoes(bool editando) {
  cxButton8->setVisible(!editando);
  cxButton6->setVisible(editando);
  cxButton7->setVisible(editando);
  opcoes_->setEnabled(editando);
  cxPageControl1->setTabEnabled(0, !editando);
  HabilitaE111();
}

// The E111 editors are available only while the reversal box is ticked. The enclosing group can
// still disable them all when the options are not being edited.
void TForm_cadastro_SpedFiscal::HabilitaE111() {
  const bool estorno = ckgeraestornoicmsse111->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(dbajuste), static_cast<QWidget*>(dbequilibrio),
                     static_cast<QWidget*>(dbestorno), static_cast<QWidget*>(edPercentualEstorno),
                     static_cast<QWidget*>(edPercentualEquilibrio)}) {
    w->setEnabled(estorno);
    // Only the code editors have a search button; for the two percentage boxes findChild returns
    // null and the step is skipped.
    if (auto* b = findChild<QToolButton*>(w->objectName() + QStringLiteral("Pesquisa"))) b->setEnabled(estorno);
  }
}

// Loads the controls from cdsConfiguracoes; TelaParaOpcoes is its mirror. A column added to one
// has to be added to the other, or it would be shown without being saved, or saved without being
// shown.
void TForm_cadastro_SpedFiscal::OpcoesParaTela() {
  QCheckBox* caixas[] = {ckB, ckK, ck1400, ck1600, ck1700, ckApuracao, ckTrimestral, ck1300};
  for (std::size_t i = 0; i < std::size(kOpcoes); ++i)
    caixas[i]->setChecked(Ligado(cdsConfiguracoes.FieldByName(kOpcoes[i].chave)));
  ckgeraestornoicmsse111->setChecked(Ligado(cdsConfiguracoes.FieldByName("rEstornoICMS")));
  dbajuste->setText(QString::fromStdString(cdsConfiguracoes.FieldByName("rCodigoAjusteEstorno").AsString()));
  dbequilibrio->setText(QString::fromStdString(cdsConfiguracoes.FieldByName("rCodigoAjusteEquilibrio").AsString()));
  dbestorno->setText(QString::fromStdString(cdsConfiguracoes.FieldByName("rCodigoAjusteEstornoCredito").AsString()));
  edPercentualEstorno->setValue(cdsConfiguracoes.FieldByName("rPercentualICMSEstorno").AsFloat());
  edPercentualEquilibrio->setValue(cdsConfiguracoes.FieldByName("rPercentualICMSEquilibrio").AsFloat());
}

void TForm_cadastro_SpedFiscal::TelaParaOpcoes() {
  QCheckBox* caixas[] = {ckB, ckK, ck1400, ck1600, ck1700, ckApuracao, ckTrimestral, ck1300};
  for (std::size_t i = 0; i < std::size(kOpcoes); ++i)
    cdsConfiguracoes.FieldByName(kOpcoes[i].chave).SetValue(Variant(std::int64_t{caixas[i]->isChecked()}));
  // Kept as text, "1" or "0", because this column is a string, unlike the integer flags above.
  cdsConfiguracoes.FieldByName("rEstornoICMS").SetValue(Variant(std::string(ckgeraestornoicmsse111->isChecked() ? "1" : "0")));
  cdsConfiguracoes.FieldByName("rCodigoAjusteEstorno").SetValue(Variant(dbajuste->text().toStdString()));
  cdsConfiguracoes.FieldByName("rCodigoAjusteEquilibrio").SetValue(Variant(dbequilibrio->text().toStdString()));
  cdsConfiguracoes.FieldByName("rCodigoAjusteEstornoCredito").SetValue(Variant(dbestorno->text().toStdString()));
  cdsConfiguracoes.FieldByName("rPercentualICMSEstorno").SetValue(Variant(edPercentualEstorno->value()));
  cdsConfiguracoes.FieldByName("rPercentualICMSEquilibrio").SetValue(Variant(edPercentualEquilibrio->value()));
}

void TForm_cadastro_SpedFiscal::cxButton8Click() {
  cdsConfiguracoes.Edit();
  EditandoOpcoes(true);
}

// Returns the reason for refusing a code, or an empty string when it is accepted. A blank editor
// is accepted, since the codes are optional. The form is checked first, so the state comparison
// below can count on the two letters.
std::string TForm_cadastro_SpedFiscal::RecusaCodigoAjuste(const QLineEdit& editor) {
  const std::string codigo = editor.text().trimmed().toStdString();
  if (codigo.empty()) return {};
  const std::string campo = " (" + editor.accessibleName().toStdString() + ")";
  if (!qv::text::efd::FormaCodigoAjusteApuracao(codigo))
    return "O código de ajuste " + codigo + campo + " não tem a forma dos códigos publicados: a sigla do estado e "
           "seis dígitos, como SP020001.";
  // Checked against the adjustment table the installation holds, where it holds the state's codes.
  bool doEstado = false;
  // Walks the table by record number, from 1, which moves its current row. With SP020001 as the
  // only SP row, SP029999 is refused; MG020001 is accepted if the table has no MG rows, because
  // there is nothing to check it against.
  for (int i = 1; i <= cdscomboajuste.RecordCount(); ++i) {
    cdscomboajuste.SetRecNo(i);
    const std::string c(qv::text::Apara(cdscomboajuste.FieldByName("CODIGOAJUSTE").AsString()));
    if (c == codigo) return {};
    doEstado = doEstado || c.substr(0, 2) == codigo.substr(0, 2);
  }
  if (doEstado)
    return "O código de ajuste " + codigo + campo + " não está na tabela de códigos de ajuste da apuração de " +
           codigo.substr(0, 2) + ".";
  return {};
}

void TForm_cadastro_SpedFiscal::cxButton6Click() {
  // The three codes are checked before the dataset is touched; the first refusal leaves the window
  // in editing with the typed values in place.
  for (const QLineEdit* e : {dbajuste, dbequilibrio, dbestorno})
    if (const std::string recusa = RecusaCodigoAjuste(*e); !recusa.empty()) {
      qv::ui::service().message(qv::ui::MessageKind::Warning, QString::fromStdString(recusa));
      return;
    }
  if (cdsConfiguracoes.State() != qv::data::DataSetState::dsEdit) cdsConfiguracoes.Edit();
  TelaParaOpcoes();
  cdsConfiguracoes.Post();
  // The row of the company is read again and only its SPED column written: a company without a row
  // gets one, and a row another workstation inserted meanwhile is updated, not doubled.
  qv::app::TEmpresaConfiguracao conf;
  conf.Ler(qv::core::EmpresaLogada(), qv::app::tpDocSPED);
  qv::data::DataSet linha;
  for (int i = 0; i < cdsConfiguracoes.FieldCount(); ++i) {
    const auto& f = cdsConfiguracoes.Fields(i);
    // The record's own code is not part of the section, so it is left out of the row that becomes
    // the JSON.
    if (f.FieldName() == "codigo") continue;
    linha.AddFieldDef(f.FieldName(), f.DataType(), f.Size());
  }
  linha.CreateDataSet();
  linha.Append();
  // Matched by name, because leaving out "codigo" means that the field positions of the two
  // datasets differ.
  for (int i = 0; i < linha.FieldCount(); ++i)
    linha.Fields(i).SetValue(cdsConfiguracoes.FieldByName(linha.Fields(i).FieldName()).Value());
  linha.Post();
  conf.MontaJsonSecao(linha, "SPEDFISCAL", true);
  conf.Salva();
  cdsConfiguracoes.Edit();
  // Brings the local row in line with the record that was saved, whose code may differ from the
  // one read at opening.
  cdsConfiguracoes.FieldByName("codigo").SetValue(Variant(conf.Codigo()));
  cdsConfiguracoes.Post();
  EditandoOpcoes(false);
}

void TForm_cadastro_SpedFiscal::cxButton7Click() {
  if (cdsConfiguracoes.State() == qv::data::DataSetState::dsEdit) cdsConfiguracoes.Cancel();
  // The controls still show what was typed, so they are filled again from the row restored by
  // Cancel.
  OpcoesParaTela();
  EditandoOpcoes(false);
}

// Filters the keys of the three code editors. A single letter goes through; for the rest
// TeclaDescartadaEmCodigo decides, and returning true swallows the key before the editor receives
// it.
bool TForm_cadastro_SpedFiscal::eventFilter(QObject* obj, QEvent* ev) {
  auto* editor = qobject_cast<QLineEdit*>(obj);
  if (editor && (editor == dbajuste || editor == dbequilibrio || editor == dbestorno) && ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    // Letters for the state's two, digits for the rest; the validator keeps the form.
    const bool letra = k->text().size() == 1 && k->text()[0].isLetter();
    if (!letra && TeclaDescartadaEmCodigo(*k)) return true;
  }
  return QDialog::eventFilter(obj, ev);
}

// Handles a code confirmed by the user. It is put back, in capitals, if the adjustment table has
// it; otherwise the search opens and its answer replaces what was typed.
void TForm_cadastro_SpedFiscal::AjusteDigitado(QLineEdit* editor) {
  const std::string codigo = editor->text().trimmed().toUpper().toStdString();
  // An empty editor is left alone, so that tabbing through the fields does not open the search.
  if (codigo.empty()) return;
  editor->clear();
  if (!cdscomboajuste.IsEmpty() && cdscomboajuste.Locate("CODIGOAJUSTE", {Variant(codigo)})) {
    editor->setText(QString::fromStdString(codigo));
    return;
  }
  AjustePesquisado(editor);
}

void TForm_cadastro_SpedFiscal::AjustePesquisado(QLineEdit* editor) {
  // Cleared before the search, so that leaving it without a choice leaves the editor empty.
  editor->clear();
  if (PesquisaAjuste) editor->setText(QString::fromStdString(PesquisaAjuste()));
}

// Checks go from cheapest to last resort: what the window itself lacks, the accountant, the
// period, and then the questions. A stop at any of them returns with the window open and the
// choices kept.
void TForm_cadastro_SpedFiscal::cxButton1Click() {
  const int mes = Mes(), ano = Ano();
  const Date inicio(ano, mes, 1), fim = UltimoDia(mes, ano);
  // Registro H needs a closing to take the stock from, and a code of 0 or less means that none is
  // selected.
  if (ckRegistroH->isChecked() && fechamentos_->Codigo() <= 0) {
    qv::ui::service().message(qv::ui::MessageKind::Warning,
                              QStringLiteral("Informe o fechamento de inventário do Registro H ou desmarque o "
                                             "Registro H - Inventário."));
    return;
  }
  // The server refuses a file without the accountant only at its end: the window refuses it here, with
  // the period chosen kept, before the questions.
  qv::core::TClasseBase contador("TContador");
  contador.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
  if (!contador.Read() || contador.GetCampo("CODIGO").AsInt64() <= 0) {
    qv::ui::service().message(qv::ui::MessageKind::Warning, QString::fromUtf8(kSemContador));
    return;
  }
  TVerificacaoNaTela ui;
  if (!VerificaPeriodoArquivoFiscal(ui, inicio, fim)) return;
  // With hoje_ on 15 March 2025 the limit is 1 January 2025. February starts after it and passes
  // without a question; January and earlier months ask for confirmation. Last month, the one
  // proposed, is therefore not questioned.
  const Date doisMesesAntes = Date(hoje_.Ano(), hoje_.Mes(), 1).AddMeses(-2);
  if (!(doisMesesAntes < inicio) &&
      !qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja realmente gerar um Sped com mês retroativo?")))
    return;
  // Applies when the user unticked Registro H in a month that calls for it, which MesDeInventario
  // decides again here from the current options.
  if (MesDeInventario(mes) && !ckRegistroH->isChecked() &&
      !qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja realmente gerar um Sped sem inventário?")))
    return;
  // The state's revenue code of the ICMS to pay has no editor here; without it E116 goes out with an
  // empty COD_REC, which the authority's validator refuses unless typed there, so the user is told
  // before the file is made.
  if (qv::text::Apara(cdsConfiguracoes.FieldByName("codreceita").AsString()).empty() &&
      qv::text::efd::CodigoReceita(qv::text::Maiusculas(CampoEmpresa("UF")), "icms").empty() &&
      !qv::ui::service().message(qv::ui::MessageKind::Question, QString::fromUtf8(kSemCodigoReceita)))
    return;
  // The year is passed as the text shown in the box, while the month goes as a number.
  const auto caminho = CaminhoArquivoFiscal(TTipoArquivoFiscal::SpedFiscal, CampoEmpresa("CNPJ"), CampoEmpresa("RAZAO"),
                                            mes, sedAno->text().toStdString());
  // Inventario is 0 when Registro H is off, though the reason is sent in either case. If the start
  // is refused, the window stays open for another attempt.
  if (!IniciaGeracao(TTipoArquivoFiscal::SpedFiscal,
                     std::make_unique<TThreadSpedFiscal>(mes, ano, Finalidade(), Inventario(), MotivoInventario(),
                                                         caminho.string())))
    return;
  // The window is deleted by the event loop after this, and the balloon uses the service and not a
  // member.
  close();
  qv::ui::service().balloon(QString::fromUtf8(Descricao(TTipoArquivoFiscal::SpedFiscal).avisoInicio), {});
}

}  // namespace qv::arquivosfiscais
