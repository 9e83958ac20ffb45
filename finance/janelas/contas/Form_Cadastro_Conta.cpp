/*
 * Edits an account together with two sets of details, its slip settings (cdsBoleto) and its
 * automatic postings (cdsLancamento), which hang on the main record in cdsDados. Two flags of that
 * record steer the window: CONTABANCARIA shows or clears the bank data, and GERABOLETO shows the
 * slip tabs and starts or drops their settings. The bank's clearing code and the CNAB layout pick
 * a bank module, which fills the code lists and help texts of those tabs, so both must be in place
 * before the lists are loaded. Opening an account hands its details to the TConta object as old
 * items, and saving hands over the current ones, after the bank and the name have been checked.
 */
#include "finance/janelas/contas/Form_Cadastro_Conta.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "finance/Conta.h"
#include "finance/boletos/BoletoController.h"
#include "finance/janelas/boletos/ListasBoleto.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;

namespace {

// A closed set, a missing field and a null value all read as not marked, so callers may ask before
// a record is loaded.
bool MarcadoConta(qv::data::DataSet& cds, const char* campo) {
  return cds.Active() && cds.FindField(campo) && cds.FieldByName(campo).AsString() == "S";
}

// A field the set does not have is skipped without an error, so a mistyped name shows up just as a
// value that is not stored. The set must already be in an editing state.
void PoeCampoConta(qv::data::DataSet& cds, const char* campo, const Variant& v) {
  if (auto* f = cds.FindField(campo)) f->SetValue(v);
}

// An empty set gets a new row and a filled one has its current row opened. A set already being
// edited or appended is left alone, so pending values survive the call.
void EmEdicaoConta(qv::data::DataSet& cds) {
  if (cds.State() == qv::data::DataSetState::dsBrowse) {
    if (cds.IsEmpty()) cds.Append();
    else cds.Edit();
  }
}

// Digits, Backspace and Enter only.
void SoDigitosConta(QLineEdit* e) {
  // The pattern also accepts empty text, so the field can be cleared. A validator restricts what
  // is typed, not what code or the data binding puts there. The edit is its parent and frees it.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

}  // namespace

// The order matters: the code lists exist before the combos look into them, the tabs are added
// before they are hidden, and PreparaItens gives the detail sets their fields at the end, when the
// editors are already bound.
TForm_Cadastro_Conta::TForm_Cadastro_Conta(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Conta"));
  setWindowTitle(QStringLiteral("Cadastro Contas"));
  // The window frees itself when closed, so whoever opens it must not own it as well.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TConta";
  NomeClasseItem = "TConfiguracaoBoleto";
  // Details are tied to the account by its CODIGO, held in their CODCONTA. DepoisDeDeEditar loads
  // them through that same field.
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODCONTA";
  SetExibePesquisa(true);
  resize(1024, 640);

  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("CODIGOEXTERNO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("DESCRICAO", qv::core::ftString, 120);
  cdsPesquisa.AddFieldDef("SALDOATUAL", qv::core::ftCurrency, 0);
  cdsPesquisa.AddFieldDef("ATIVO", qv::core::ftString, 1);
  cdsPesquisa.AddFieldDef("STATUS", qv::core::ftString, 10);
  cdsPesquisa.CreateDataSet();
  // The internal key and the raw flag stay in the set but out of the grid: the user sees
  // CODIGOEXTERNO as the code, and AposPesquisar turns ATIVO into the readable STATUS.
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("ATIVO").Visible = false;
  cdsPesquisa.FieldByName("CODIGOEXTERNO").DisplayLabel = "Código";
  cdsPesquisa.FieldByName("DESCRICAO").DisplayLabel = "Descrição";
  cdsPesquisa.FieldByName("SALDOATUAL").DisplayLabel = "Saldo";
  cdsPesquisa.FieldByName("STATUS").DisplayLabel = "Status";

  auto* filtro = new QHBoxLayout;
  filtro->addWidget(new QLabel(QStringLiteral("Status")));
  cmbFiltroStatus_ = new QComboBox;
  cmbFiltroStatus_->setObjectName(QStringLiteral("cmbFiltroStatus"));
  // AntesDePesquisar goes by the position of these entries, so reordering them changes what is
  // searched.
  cmbFiltroStatus_->addItems({QStringLiteral("Ativo"), QStringLiteral("Inativo"), QStringLiteral("Todos")});
  filtro->addWidget(cmbFiltroStatus_);
  filtro->addStretch(1);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) caixa->addLayout(filtro);

  // The lists are just created here. What they offer depends on the bank and is filled in by
  // CarregaModuloBancario.
  for (auto* cds : {&cdsTipoMora, &cdsTipoMulta, &cdsTipoDesconto, &cdsEspecieTitulo, &cdsTipoOcorrencia})
    boletos::CriaListaCodigos(*cds, false);
  for (auto* cds : {&cdsTipoCarteira, &cdsTipoCobranca}) boletos::CriaListaCodigos(*cds, true);

  // ---- main page
  auto editor = [](qv::data::DataSet* cds, const char* nome, const char* campo, int tamanho = 0) {
    // A length of 0 leaves the edit at Qt's own limit. The object name is what findChild goes by
    // elsewhere, as for "edtDescricao" in NomeRepetido.
    auto* e = new qv::core::gui::DbEdit;
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    e->SetDataBinding(cds, campo);
    return e;
  };
  auto numero = [](qv::data::DataSet* cds, const char* campo) {
    auto* e = new qv::core::gui::DbNumberEdit;
    e->setObjectName(QString::fromLatin1(campo));
    e->SetDataBinding(cds, campo);
    return e;
  };
  auto marca = [](qv::data::DataSet* cds, const char* nome, const char* texto, const char* campo) {
    auto* c = new qv::core::gui::DbCheckBox(QString::fromUtf8(texto));
    c->setObjectName(QString::fromLatin1(nome));
    c->SetDataBinding(cds, campo);
    return c;
  };
  auto* principal = new QVBoxLayout(PaginaDados());
  auto* marcas = new QHBoxLayout;
  chkBancaria_ = marca(&cdsDados, "cxDBCheckBox1", "Conta Bancária", "CONTABANCARIA");
  chkGeraBoleto_ = marca(&cdsDados, "chkGeraBoleto", "Gera Boleto", "GERABOLETO");
  marcas->addWidget(chkBancaria_);
  marcas->addWidget(chkGeraBoleto_);
  marcas->addWidget(marca(&cdsDados, "chkAtivo", "Ativo", "ATIVO"));
  marcas->addStretch(1);
  principal->addLayout(marcas);
  auto* form = new QFormLayout;
  auto* codigo = editor(&cdsDados, "edtCodigo", "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  form->addRow(QStringLiteral("Código"), codigo);
  auto* descricao = editor(&cdsDados, "edtDescricao", "DESCRICAO", 120);
  qv::core::gui::Maiusculas(descricao);
  form->addRow(QStringLiteral("Descrição"), descricao);
  auto* plano = new QHBoxLayout;
  auto* codPlano = editor(&cdsDados, "cxDBButtonEdit1", "CODIGOPLANO");
  codPlano->setMaximumWidth(140);
  auto* nomePlano = editor(&cdsDados, "edtDescPlano", "DESCPLANOCONTASCONTABIL");
  nomePlano->setReadOnly(true);
  plano->addWidget(codPlano);
  plano->addWidget(nomePlano, 1);
  form->addRow(QStringLiteral("Plano de Contas Contábil"), plano);
  auto* inst = new QHBoxLayout;
  auto* codInst = editor(&cdsDados, "edtbtnInstituicaoFinanceira", "CODEXINSTFINANCEIRA");
  codInst->setMaximumWidth(140);
  // The typed code is later converted to a number for the lookup, hence digits alone.
  SoDigitosConta(codInst);
  auto* nomeInst = editor(&cdsDados, "edtNomeInstFinanceira", "NOMEINSTFINANCEIRA");
  nomeInst->setReadOnly(true);
  inst->addWidget(codInst);
  inst->addWidget(nomeInst, 1);
  form->addRow(QStringLiteral("Instituição Financeira"), inst);
  principal->addLayout(form);
  grpBanco_ = new QGroupBox(QStringLiteral("Banco"));
  grpBanco_->setObjectName(QStringLiteral("grpBanco"));
  auto* banco = new QGridLayout(grpBanco_);
  // Three digits are the full clearing code; a shorter entry is padded with zeros by
  // SelecionaBanco.
  edtCodBanco_ = editor(&cdsDados, "edtCodBanco", "COMPENSACAO", 3);
  edtCodBanco_->setMaximumWidth(80);
  SoDigitosConta(edtCodBanco_);
  auto* nomeBanco = editor(&cdsDados, "edtNomeBanco", "NOMEBANCO");
  nomeBanco->setReadOnly(true);
  auto* botaoBanco = new QToolButton;
  botaoBanco->setObjectName(QStringLiteral("codBanco"));
  botaoBanco->setText(QStringLiteral("..."));
  banco->addWidget(new QLabel(QStringLiteral("Banco")), 0, 0);
  banco->addWidget(edtCodBanco_, 0, 1);
  banco->addWidget(botaoBanco, 0, 2);
  banco->addWidget(nomeBanco, 0, 3, 1, 3);
  banco->addWidget(new QLabel(QStringLiteral("Nº Conta")), 1, 0);
  banco->addWidget(numero(&cdsDados, "NUMEROCONTA"), 1, 1, 1, 2);
  banco->addWidget(new QLabel(QStringLiteral("-")), 1, 3);
  // The check digits sit after a dash, which would be all a screen reader said of them.
  auto* digitoConta = editor(&cdsDados, "DIGITOCONTA", "DIGITOCONTA", 1);
  digitoConta->setAccessibleName(QStringLiteral("Dígito da Conta"));
  banco->addWidget(digitoConta, 1, 4);
  banco->addWidget(new QLabel(QStringLiteral("Nº Agência")), 2, 0);
  // The agency is kept as typed: its leading zeros are part of it ("0057"), as the slip prints it.
  auto* agencia = editor(&cdsDados, "NUMEROAGENCIA", "NUMEROAGENCIA", 5);
  SoDigitosConta(agencia);
  banco->addWidget(agencia, 2, 1, 1, 2);
  banco->addWidget(new QLabel(QStringLiteral("-")), 2, 3);
  // A check digit, "X" at some banks, as the account's own.
  auto* digitoAgencia = editor(&cdsDados, "DIGITOAGENCIA", "DIGITOAGENCIA", 2);
  digitoAgencia->setAccessibleName(QStringLiteral("Dígito da Agência"));
  banco->addWidget(digitoAgencia, 2, 4);
  banco->addWidget(new QLabel(QStringLiteral("Chave Pix")), 3, 0);
  banco->addWidget(editor(&cdsDados, "CHAVE_PIX", "CHAVE_PIX", 60), 3, 1, 1, 5);
  banco->setColumnStretch(5, 1);
  principal->addWidget(grpBanco_);
  auto* obs = new qv::core::gui::DbMemo;
  obs->setObjectName(QStringLiteral("OBSERVACAO"));
  obs->SetDataBinding(&cdsDados, "OBSERVACAO");
  obs->setMaximumHeight(70);
  auto* formObs = new QFormLayout;
  formObs->addRow(QStringLiteral("Observação"), obs);
  principal->addLayout(formObs);
  principal->addStretch(1);
  // Each lookup has two entrances. A typed code is passed as text and searched for exactly, while
  // the button passes empty text with the flag set and goes straight to the search window. Without
  // the flag, empty text means the user erased the code.
  qv::core::gui::AoInformarCodigo(edtCodBanco_, [this] { SelecionaBanco(edtCodBanco_->text()); });
  qv::core::gui::AoInformarCodigo(codPlano, [this, codPlano] { PesquisaPlanoContasContabil(codPlano->text()); });
  // An exception must not travel through Qt's event loop, so the slot's work runs inside guarded.
  connect(qv::core::gui::BotaoDeBusca(codPlano), &QAction::triggered, this,
          [this] { qv::ui::guarded([this] { PesquisaPlanoContasContabil(QString(), true); }); });
  qv::core::gui::AoInformarCodigo(codInst, [this, codInst] { SelecionaInstituicaoFinanceira(codInst->text()); });
  connect(qv::core::gui::BotaoDeBusca(codInst), &QAction::triggered, this,
          [this] { qv::ui::guarded([this] { SelecionaInstituicaoFinanceira(QString(), true); }); });
  connect(botaoBanco, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { SelecionaBanco(QString(), true); }); });
  // clicked fires for the user's own action and not for setChecked, so the handler may set the box
  // without calling itself.
  connect(chkBancaria_, &QCheckBox::clicked, this, [this](bool v) { qv::ui::guarded([this, v] { cxDBCheckBox1Click(v); }); });
  // toggled also fires when the binding or code changes the box, so chkGeraBoletoPropertiesChange
  // has to tell loading from a choice and does so by its opening test.
  connect(chkGeraBoleto_, &QCheckBox::toggled, this,
          [this](bool v) { qv::ui::guarded([this, v] { chkGeraBoletoPropertiesChange(v); }); });

  // ---- slip pages
  auto lista = [this](const char* nome, const char* campo, qv::data::DataSet& cds) {
    // The combo shows DESCRICAO and stores CODIGO. CarregaModuloBancario finds it again by its
    // object name.
    auto* c = new qv::core::gui::DbLookupCombo;
    c->setObjectName(QString::fromLatin1(nome));
    c->SetLookup(&cds, "CODIGO", "DESCRICAO");
    c->SetDataBinding(&cdsBoleto, campo);
    return c;
  };
  // The label itself says nothing of the subject: its tooltip comes from the bank module and
  // changes with the bank.
  auto ajuda = [](const char* nome) {
    auto* l = new QLabel(QStringLiteral("(?)"));
    l->setObjectName(QString::fromLatin1(nome));
    return l;
  };
  auto comAjuda = [](QWidget* w, QLabel* l) {
    auto* h = new QHBoxLayout;
    h->addWidget(w, 1);
    h->addWidget(l);
    return h;
  };
  tabCedente_ = new QWidget;
  tabCedente_->setObjectName(QStringLiteral("tabCedente"));
  {
    auto* f = new QFormLayout(tabCedente_);
    imgInfCarteira_ = ajuda("imgInfCarteira");
    f->addRow(QStringLiteral("Carteira"), comAjuda(editor(&cdsBoleto, "CARTEIRA", "CARTEIRA", 10), imgInfCarteira_));
    f->addRow(QStringLiteral("Variação"), numero(&cdsBoleto, "VARIACAO"));
    f->addRow(QStringLiteral("Nº Cedente"), editor(&cdsBoleto, "CODIGOCEDENTE", "CODIGOCEDENTE", 15));
    f->addRow(QString(), marca(&cdsBoleto, "GERANOSSONUMERO", "Gera Nosso Número", "GERANOSSONUMERO"));
    f->addRow(QStringLiteral("Convênio"), editor(&cdsBoleto, "CODIGOCONVENIO", "CODIGOCONVENIO", 20));
    f->addRow(QStringLiteral("Nosso Número"), numero(&cdsBoleto, "ULTIMONOSSONUMERO"));
    auto* cnab = new QComboBox;
    cnab->setObjectName(QStringLiteral("CNAB"));
    // Filled before the signal is connected, so that the first entry becoming current is not taken
    // for a choice. The combo has no data binding: the slot below writes its value, and Editando
    // shows the stored one.
    cnab->addItems({QStringLiteral("240"), QStringLiteral("400")});
    connect(cnab, &QComboBox::currentTextChanged, this, [this](const QString& t) {
      // carregando_ is set while Editando moves the combo to the stored layout, which must not be
      // written back as if the user had picked it.
      if (carregando_ || !cdsBoleto.Active() || cdsBoleto.State() == qv::data::DataSetState::dsBrowse) return;
      PoeCampoConta(cdsBoleto, "CNAB", Variant(static_cast<std::int64_t>(t.toInt())));
      // A bank whose layouts differ (Banestes) offers the lists of the chosen one.
      CarregaModuloBancario();
    });
    f->addRow(QStringLiteral("CNAB"), cnab);
    f->addRow(QStringLiteral("Nº Remessa"), numero(&cdsBoleto, "ULTIMAREMESSA"));
    f->addRow(QStringLiteral("Cód. Transmissão"), editor(&cdsBoleto, "CODIGOTRANSMISSAO", "CODIGOTRANSMISSAO", 20));
  }
  tabTitulo_ = new QWidget;
  tabTitulo_->setObjectName(QStringLiteral("tabTitulo"));
  {
    auto* g = new QGridLayout(tabTitulo_);
    int linha = 0;
    // Each logical column takes two of the grid, label and editor: column 0 uses 0 and 1, column 1
    // uses 2 and 3. The row is captured by reference, so the ++linha between calls moves both
    // helpers down.
    auto par = [&](int col, const char* rotulo, QWidget* w) {
      g->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, col * 2);
      g->addWidget(w, linha, col * 2 + 1);
    };
    auto parL = [&](int col, const char* rotulo, QLayout* l) {
      g->addWidget(new QLabel(QString::fromUtf8(rotulo)), linha, col * 2);
      g->addLayout(l, linha, col * 2 + 1);
    };
    par(0, "Espécie Título", lista("ESPECIETITULO", "ESPECIETITULO", cdsEspecieTitulo));
    par(1, "Tipo Cobrança", lista("TIPOCOBRANCA", "TIPOCOBRANCA", cdsTipoCobranca));
    ++linha;
    par(0, "Tipo Carteira", lista("TIPOCARTEIRA", "TIPOCARTEIRA", cdsTipoCarteira));
    par(1, "Movimento Remessa", lista("MOVIMENTOREMESSA", "MOVIMENTOREMESSA", cdsTipoOcorrencia));
    ++linha;
    imgHelpJurosMora_ = ajuda("imgHelpJurosMora");
    parL(0, "Juros Mora", comAjuda(numero(&cdsBoleto, "JUROSDIA"), imgHelpJurosMora_));
    par(1, "Tipo Mora", lista("CODIGOMORA", "CODIGOMORA", cdsTipoMora));
    ++linha;
    imgHelpMulta_ = ajuda("imgHelpMulta");
    parL(0, "Multa", comAjuda(numero(&cdsBoleto, "MULTA"), imgHelpMulta_));
    par(1, "Tipo Multa", lista("CODIGOMULTA", "CODIGOMULTA", cdsTipoMulta));
    ++linha;
    imgHelpDesconto_ = ajuda("imgHelpDesconto");
    parL(0, "Valor Desc", comAjuda(numero(&cdsBoleto, "DESCONTO"), imgHelpDesconto_));
    par(1, "Tipo Desconto", lista("CODIGODESCONTO", "CODIGODESCONTO", cdsTipoDesconto));
    ++linha;
    par(0, "Dias Desc", numero(&cdsBoleto, "DIASDESCONTO"));
    par(1, "Dias Protesto", numero(&cdsBoleto, "DIASPROTESTO"));
    ++linha;
    par(0, "Não Rec. Após", numero(&cdsBoleto, "LIMITERECEB"));
    par(1, "Taxa Emissão", numero(&cdsBoleto, "TAXAEMISSAO"));
    ++linha;
    // The box carries its own text, so it goes in the editor column with no label beside it.
    g->addWidget(marca(&cdsBoleto, "GERANUMERODOCUMENTO", "Gera Meu Número", "GERANUMERODOCUMENTO"), linha, 1);
    ++linha;
    g->addWidget(new QLabel(QStringLiteral("Local Pagamento")), linha, 0);
    // Spans the three grid columns after the label, to the end of the second pair.
    g->addWidget(editor(&cdsBoleto, "LOCALPAGAMENTO", "LOCALPAGAMENTO", 200), linha, 1, 1, 3);
    ++linha;
    g->addWidget(new QLabel(QStringLiteral("Mensagem")), linha, 0);
    g->addWidget(editor(&cdsBoleto, "MENSAGEM", "MENSAGEM", 80), linha, 1, 1, 3);
    // The empty row below the last one takes the spare height and keeps the fields together at the
    // top.
    g->setRowStretch(linha + 1, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }
  tabLancamento_ = new QWidget;
  tabLancamento_->setObjectName(QStringLiteral("tabLancamento"));
  {
    auto* h = new QHBoxLayout(tabLancamento_);
    // Builds one group of number editors bound to cdsLancamento, from pairs of label and field.
    // Both groups have the same four labels and differ in the prefix of the field, SAIDA or
    // ENTRADA.
    auto grupo = [&](const char* titulo, std::initializer_list<std::pair<const char*, const char*>> campos) {
      auto* gb = new QGroupBox(QString::fromUtf8(titulo));
      auto* f = new QFormLayout(gb);
      for (const auto& [rotulo, campo] : campos) f->addRow(QString::fromUtf8(rotulo), numero(&cdsLancamento, campo));
      h->addWidget(gb, 0, Qt::AlignTop);
    };
    grupo("Saídas (Títulos a Receber)", {{"Baixa Lançamento", "SAIDAAUTOMATICA"},
                                          {"Juros", "SAIDAJUROS"},
                                          {"IOF", "SAIDAIOF"},
                                          {"Desconto", "SAIDADESCONTO"}});
    grupo("Entradas(Títulos a Pagar)", {{"Baixa Lançamento", "ENTRADAAUTOMATICA"},
                                        {"Juros", "ENTRADAJUROS"},
                                        {"IOF", "ENTRADAIOF"},
                                        {"Desconto", "ENTRADADESCONTO"}});
    h->addStretch(1);
  }
  // The tabs must be added before ExibeAbasBoleto runs, as it finds them by their index. The third
  // one is not among those it hides and stays visible for every account.
  PaginasDados()->addTab(tabCedente_, QStringLiteral("Inf. Cedente"));
  PaginasDados()->addTab(tabTitulo_, QStringLiteral("Inf. Título"));
  PaginasDados()->addTab(tabLancamento_, QStringLiteral("Lançamento Automático (Contabilidade)"));
  ExibeAbasBoleto(false);
  PreparaItens();
}

// The data sets are destroyed before QWidget deletes the child editors. Unbinding them first keeps
// an editor from reaching a set that is already gone.
TForm_Cadastro_Conta::~TForm_Cadastro_Conta() { qv::core::gui::DesligaEditores(this); }

// Both sets take their fields from the class definitions, not from a list in this window. It runs
// again for a new account and before the details of an existing one are loaded.
void TForm_Cadastro_Conta::PreparaItens() {
  qv::core::TClasseBase boleto("TConfiguracaoBoleto");
  boleto.CriaCamposCDS(cdsBoleto, true);
  qv::core::TClasseBase lancamento("TContaLancamentoAutomatico");
  lancamento.CriaCamposCDS(cdsLancamento, true);
}

// ---------------------------------------------------------------- search

bool TForm_Cadastro_Conta::AntesDePesquisar() {
  if (const int i = cmbFiltroStatus_->currentIndex(); i < 2)
    ObjetoPesquisa->SetFiltro("ATIVO", qv::core::tcIgual, Variant(i == 0 ? "S" : "N"));
  return true;
}

void TForm_Cadastro_Conta::AposPesquisar() {
  if (!cdsPesquisa.Active()) return;
  // STATUS is worked out here from ATIVO, row by row. Anything other than "S", an empty flag
  // included, shows as "Inativa".
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("STATUS")
        .SetValue(Variant(cdsPesquisa.FieldByName("ATIVO").AsString() == "S" ? "Ativa" : "Inativa"));
    cdsPesquisa.Post();
  }
  // The loop ends past the last row; this puts the cursor back on a real one.
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
}

// ---------------------------------------------------------------- record

void TForm_Cadastro_Conta::Inserindo() {
  // The base class goes first because the defaults below need the new record open. The flags are
  // set to "N" before the bank group and the slip tabs are hidden, so data and display agree.
  TForm_heranca_cadastro_Ribbon::Inserindo();
  PoeCampoConta(cdsDados, "ATIVO", Variant("S"));
  PoeCampoConta(cdsDados, "CONTABANCARIA", Variant("N"));
  PoeCampoConta(cdsDados, "GERABOLETO", Variant("N"));
  PoeCampoConta(cdsDados, "SALDOATUAL", Variant(qv::data::Currency()));
  PreparaItens();
  ExibeDadosBancarios(false);
  ExibeAbasBoleto(false);
}

bool TForm_Cadastro_Conta::DepoisDeDeEditar() {
  // A new account has no key to load details by. For an existing one the postings are loaded in
  // any case, the slip settings just when the account issues slips.
  if (!Incluindo) {
    const Variant codigo = cdsDados.FieldByName("CODIGO").Value();
    PreparaItens();
    if (MarcadoConta(cdsDados, "GERABOLETO")) ComboGrid("TConfiguracaoBoleto", cdsBoleto, codigo, "CODCONTA");
    ComboGrid("TContaLancamentoAutomatico", cdsLancamento, codigo, "CODCONTA");
  }
  return TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
}

void TForm_Cadastro_Conta::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  CarregaModuloBancario();
  // Hands over the details as they stand before the user changes anything. Done later, the old
  // items would already contain the edits.
  PreencheItens(true);
  carregando_ = true;
  if (auto* cnab = findChild<QComboBox*>(QStringLiteral("CNAB"))) {
    // With no settings, or no layout stored in them, the text is empty, matches no entry and
    // leaves the combo as it was.
    const auto v = cdsBoleto.Active() && !cdsBoleto.IsEmpty() ? cdsBoleto.FieldByName("CNAB").AsString() : "";
    if (const int i = cnab->findText(QString::fromStdString(v)); i >= 0) cnab->setCurrentIndex(i);
  }
  carregando_ = false;
  ExibeDadosBancarios(MarcadoConta(cdsDados, "CONTABANCARIA"));
  ExibeAbasBoleto(MarcadoConta(cdsDados, "GERABOLETO"));
}

// Copies both detail sets into the TConta object, either as its old items or as the current ones.
// Without a TConta being edited it does nothing.
void TForm_Cadastro_Conta::PreencheItens(bool antigos) {
  auto* conta = dynamic_cast<TConta*>(ObjetoEdit.get());
  if (!conta) return;
  // A row still being edited is posted first, or its latest values would be left out of the copy.
  for (auto* cds : {&cdsBoleto, &cdsLancamento})
    if (cds->Active() && cds->State() != qv::data::DataSetState::dsBrowse) cds->Post();
  // The list is emptied before it is filled, so a second call replaces the items instead of
  // doubling them.
  if (antigos) conta->LimpaItensOld();
  else conta->LimpaItens();
  auto enche = [&](const char* classe, qv::data::DataSet& cds) {
    if (!cds.Active() || cds.IsEmpty()) return;
    if (antigos) conta->preencheItensOld(classe, cds);
    else conta->preencheItens(classe, cds);
  };
  // Slip settings are handed over just while the flag is set, so unmarking "Gera Boleto" leaves
  // them out of what is saved.
  if (MarcadoConta(cdsDados, "GERABOLETO")) enche("TConfiguracaoBoleto", cdsBoleto);
  enche("TContaLancamentoAutomatico", cdsLancamento);
}

void TForm_Cadastro_Conta::InsereItem() { PreencheItens(false); }
void TForm_Cadastro_Conta::AlteraItem() { PreencheItens(false); }

// Compares the trimmed description. The account's own code goes along so that it can be told from
// the others; a new account has none and passes 0. On a repeat the user is told here and the
// cursor returns to the description, so the callers have nothing more to say.
bool TForm_Cadastro_Conta::NomeRepetido() {
  const std::string nome = QString::fromStdString(cdsDados.FieldByName("DESCRICAO").AsString()).trimmed().toStdString();
  const auto codigo = cdsDados.FieldByName("CODIGO").Value().TryInt64().value_or(0);
  qv::reports::TConsulta consulta;
  if (!consulta.VerificaExisteContaParaEmpresaComMesmoNome(nome, codigo)) return false;
  API::Mensagem("Já Existe uma conta com a descrição informada!", TmAdvertencia);
  if (auto* e = findChild<QWidget*>(QStringLiteral("edtDescricao"))) e->setFocus();
  return true;
}

// A bank whose slips the program cannot issue is refused before the account is saved as issuing them.
void TForm_Cadastro_Conta::ValidaBancoBoleto() {
  if (!MarcadoConta(cdsDados, "GERABOLETO")) return;
  const std::string numero = cdsDados.FieldByName("COMPENSACAO").AsString();
  if (numero.empty()) return;  // the account's own rule names the missing bank
  if (boletos::TBoletoController::BancoEmiteBoleto(numero)) return;
  // The first text states the refusal with the bank's number and name, the second what the user
  // can do about it.
  throw qv::core::AppError("O banco " + numero + " - " + cdsDados.FieldByName("NOMEBANCO").AsString() +
                               " não emite boletos neste programa.",
                           "Desmarque \"Gera Boleto\" ou escolha um dos bancos que emitem boletos.");
}

void TForm_Cadastro_Conta::Incluir() {
  ValidaBancoBoleto();
  // SilentAbort stops the save without a second message, since NomeRepetido has already shown one.
  // Both checks come before the base class, which does the saving.
  if (NomeRepetido()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Cadastro_Conta::Gravar() {
  ValidaBancoBoleto();
  if (NomeRepetido()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

// ---------------------------------------------------------------- bank and slips

bool TForm_Cadastro_Conta::AbasBoletoVisiveis() const {
  // One tab answers for both, because ExibeAbasBoleto switches them together.
  return PaginasDados()->isTabVisible(PaginasDados()->indexOf(tabCedente_));
}

// Showing the group changes no data. Hiding it while the record is being edited also erases the
// bank fields listed below, so they are not saved out of sight, and turns slips off. In browse
// state it affects the display alone.
void TForm_Cadastro_Conta::ExibeDadosBancarios(bool v) {
  chkGeraBoleto_->setVisible(v);
  grpBanco_->setVisible(v);
  if (v || !cdsDados.Active() || cdsDados.State() == qv::data::DataSetState::dsBrowse) return;
  for (const char* campo : {"NUMEROCONTA", "DIGITOCONTA", "NUMEROAGENCIA", "DIGITOAGENCIA", "CODIGOBANCO", "NOMEBANCO",
                            "COMPENSACAO"})
    PoeCampoConta(cdsDados, campo, Variant());
  PoeCampoConta(cdsDados, "GERABOLETO", Variant("N"));
  // Called outright because the box may already be unticked, in which case no toggled signal would
  // come to drop the slip settings.
  chkGeraBoletoPropertiesChange(false);
}

void TForm_Cadastro_Conta::ExibeAbasBoleto(bool v) {
  PaginasDados()->setTabVisible(PaginasDados()->indexOf(tabCedente_), v);
  PaginasDados()->setTabVisible(PaginasDados()->indexOf(tabTitulo_), v);
}

void TForm_Cadastro_Conta::cxDBCheckBox1Click(bool bancaria) {
  // The flag is stored first, then the display follows it. Hiding the bank group writes to the
  // same record, so that record is still in edit here.
  if (cdsDados.Active() && cdsDados.State() != qv::data::DataSetState::dsBrowse)
    PoeCampoConta(cdsDados, "CONTABANCARIA", Variant(bancaria ? "S" : "N"));
  chkBancaria_->setChecked(bancaria);
  ExibeDadosBancarios(bancaria);
}

// Starts the slip settings over for the current bank. The seven codes are cleared because they
// come from the previous bank's lists and may mean something else, or nothing, in the new one.
void TForm_Cadastro_Conta::ReiniciaBoleto() {
  EmEdicaoConta(cdsBoleto);
  for (const char* campo : {"ESPECIETITULO", "CODIGOMORA", "TIPOCOBRANCA", "TIPOCARTEIRA", "MOVIMENTOREMESSA",
                            "CODIGOMULTA", "CODIGODESCONTO"})
    PoeCampoConta(cdsBoleto, campo, Variant());
  // The bank's name goes into the text in capitals: "Banco Um" gives "... NAS AGÊNCIAS DO BANCO
  // UM". A payment place typed by hand is overwritten.
  const QString banco = QString::fromStdString(cdsDados.FieldByName("NOMEBANCO").AsString()).toUpper();
  PoeCampoConta(cdsBoleto, "LOCALPAGAMENTO",
           Variant(QStringLiteral("PAGAR PREFERENCIALMENTE NAS AGÊNCIAS DO %1").arg(banco).toStdString()));
  // The layout the Cedente tab shows is the one kept: left untouched, the combo showed one layout
  // while the settings held none, and the account's slips then went into no remittance or PDF.
  if (auto* cnab = findChild<QComboBox*>(QStringLiteral("CNAB")))
    PoeCampoConta(cdsBoleto, "CNAB", Variant(static_cast<std::int64_t>(cnab->currentText().toInt())));
  // Comes last because it reads the CNAB just written to choose the module.
  CarregaModuloBancario();
}

void TForm_Cadastro_Conta::chkGeraBoletoPropertiesChange(bool gera) {
  // Outside an edit, or while a record is being shown, the box merely follows the data and nothing
  // may be rewritten.
  if (carregando_ || !cdsDados.Active() || cdsDados.State() == qv::data::DataSetState::dsBrowse) return;
  PoeCampoConta(cdsDados, "GERABOLETO", Variant(gera ? "S" : "N"));
  if (!gera) {
    if (cdsBoleto.Active()) {
      // A pending row is cancelled first, so that it is neither posted nor left half open when the
      // set is emptied.
      if (cdsBoleto.State() != qv::data::DataSetState::dsBrowse) cdsBoleto.Cancel();
      cdsBoleto.EmptyDataSet();
    }
  } else {
    ReiniciaBoleto();
  }
  ExibeAbasBoleto(gera);
}

// A typed code is read directly and opens the search window if no bank has it; the button opens
// that window at once. Cancelling the search clears the bank, so a code that matches nothing does
// not stay beside an old name.
void TForm_Cadastro_Conta::SelecionaBanco(const QString& compensacao, bool botao) {
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  if (!botao && !compensacao.trimmed().isEmpty()) {
    auto banco = std::make_unique<qv::core::TClasseBase>("TBanco");
    // Banks are kept by their three-digit clearing code: "1" is "001".
    const QString numero = compensacao.trimmed();
    // "33" is looked up as "033"; three digits or more go as typed.
    banco->SetFiltro("NUMERO", qv::core::tcIgual,
                     Variant((numero.size() < 3 ? numero.rightJustified(3, QLatin1Char('0')) : numero).toStdString()));
    if (banco->Read()) escolhido = std::move(banco);
  }
  // An erased code clears the three fields and leaves before the search window could open.
  if (!botao && compensacao.trimmed().isEmpty()) {
    for (const char* campo : {"CODIGOBANCO", "NOMEBANCO", "COMPENSACAO"}) PoeCampoConta(cdsDados, campo, Variant());
    return;
  }
  if (!escolhido)
    escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TBanco"));
  if (escolhido) {
    PoeCampoConta(cdsDados, "CODIGOBANCO", escolhido->GetCampo("CODIGO"));
    PoeCampoConta(cdsDados, "COMPENSACAO", escolhido->GetCampo("NUMERO"));
    PoeCampoConta(cdsDados, "NOMEBANCO", escolhido->GetCampo("NOME"));
  } else {
    for (const char* campo : {"CODIGOBANCO", "NOMEBANCO", "COMPENSACAO"}) PoeCampoConta(cdsDados, campo, Variant());
  }
  // The slip codes belong to the bank, so they are reset whenever a choice is made, even when the
  // same bank is picked again.
  if (MarcadoConta(cdsDados, "GERABOLETO")) ReiniciaBoleto();
}

void TForm_Cadastro_Conta::PesquisaPlanoContasContabil(const QString& codigo, bool botao) {
  const char* campos[] = {"PLANOCONTASCONTABIL", "CODIGOPLANO", "DESCPLANOCONTASCONTABIL"};
  EmEdicaoConta(cdsDados);
  // The old entry is cleared before anything is looked up, so an erased code or a cancelled search
  // leaves the account with none, not with the previous one.
  for (const char* campo : campos) PoeCampoConta(cdsDados, campo, Variant());
  const std::string digitado = codigo.trimmed().toStdString();
  if (!botao && digitado.empty()) return;
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  if (!botao) {
    auto plano = std::make_unique<qv::core::TClasseBase>("TPlanoContaContabil");
    // Plan codes can repeat between companies, so the direct read is tied to the one logged in.
    plano->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
    plano->SetFiltro("CODIGOPLANO", qv::core::tcIgual, Variant(digitado));
    if (plano->Read()) escolhido = std::move(plano);
  }
  if (!escolhido)
    escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TPlanoContaContabil"));
  if (!escolhido) return;
  PoeCampoConta(cdsDados, "PLANOCONTASCONTABIL", escolhido->GetCampo("CODIGO"));
  PoeCampoConta(cdsDados, "CODIGOPLANO", escolhido->GetCampo("CODIGOPLANO"));
  PoeCampoConta(cdsDados, "DESCPLANOCONTASCONTABIL", escolhido->GetCampo("DESCRICAO"));
}

void TForm_Cadastro_Conta::SelecionaInstituicaoFinanceira(const QString& codigo, bool botao) {
  // The three fields go together: internal key, visible code and name. They are set or cleared as
  // a group, so the name shown belongs to the key stored.
  const char* campos[] = {"CODIGOINSTFINANCEIRA", "CODEXINSTFINANCEIRA", "NOMEINSTFINANCEIRA"};
  EmEdicaoConta(cdsDados);
  const QString texto = codigo.trimmed();
  if (!botao && texto.isEmpty()) {
    for (const char* campo : campos) PoeCampoConta(cdsDados, campo, Variant());
    return;
  }
  std::unique_ptr<qv::core::TClasseBase> escolhida;
  if (!botao) {
    auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
    pessoa->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"));
    // The code is compared as a number, so "007" finds 7. The person must also be marked as a
    // supplier.
    pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(static_cast<std::int64_t>(texto.toLongLong())));
    if (pessoa->Read()) escolhida = std::move(pessoa);
  }
  if (!escolhida) escolhida = qv::core::gui::TPesquisa::PesquisaClasse(std::make_unique<qv::core::TClasseBase>("TPessoa"));
  // Cleared once the search has ended and before the result is tested, so a cancelled search also
  // leaves no institution.
  for (const char* campo : campos) PoeCampoConta(cdsDados, campo, Variant());
  if (!escolhida) return;
  PoeCampoConta(cdsDados, "CODIGOINSTFINANCEIRA", escolhida->GetCampo("CODIGO"));
  PoeCampoConta(cdsDados, "CODEXINSTFINANCEIRA", escolhida->GetCampo("CODIGOEXTERNO"));
  PoeCampoConta(cdsDados, "NOMEINSTFINANCEIRA", escolhida->GetCampo("NOME"));
}

// Rebuilds everything on the slip tabs that depends on the bank. It has to run again after a
// change of bank or of layout, and it changes the lists on offer, not the codes stored in
// cdsBoleto.
void TForm_Cadastro_Conta::CarregaModuloBancario() {
  for (auto* cds : {&cdsEspecieTitulo, &cdsTipoOcorrencia, &cdsTipoMora, &cdsTipoMulta, &cdsTipoCarteira,
                    &cdsTipoDesconto, &cdsTipoCobranca})
    cds->EmptyDataSet();
  // A new account's settings are still being appended: their layout is already the chosen one.
  const bool temRegistro =
      cdsBoleto.Active() && (!cdsBoleto.IsEmpty() || cdsBoleto.State() != qv::data::DataSetState::dsBrowse);
  // A layout of 240 is passed on as "240". With no settings, or a null or zero layout, the number
  // is 0 and the module is asked for with an empty text, that is, with no layout chosen.
  const int cnab = temRegistro ? qv::text::Estreito<int>(cdsBoleto.FieldByName("CNAB").Value().TryInt64().value_or(0), "CNAB")
                       : 0;
  const auto modulo = boletos::TBoletoController::GetModuloBancario(
      cdsDados.FieldByName("COMPENSACAO").AsString(), cdsDados.FieldByName("NOMEBANCO").AsString(),
      cnab > 0 ? std::to_string(cnab) : std::string());
  boletos::EnchListaCodigos(cdsEspecieTitulo, modulo->EspecieTitulo());
  boletos::EnchListaCodigos(cdsTipoOcorrencia, modulo->TipoOcorrencia());
  boletos::EnchListaCodigos(cdsTipoMora, modulo->TipoMora());
  boletos::EnchListaCodigos(cdsTipoMulta, modulo->TipoMulta());
  boletos::EnchListaCodigos(cdsTipoCarteira, modulo->TipoCarteira());
  boletos::EnchListaCodigos(cdsTipoDesconto, modulo->TipoDesconto());
  boletos::EnchListaCodigos(cdsTipoCobranca, modulo->TipoCobranca());
  // The help labels change with the module, so a tooltip does not go on describing the previous
  // bank.
  imgInfCarteira_->setToolTip(QString::fromStdString(modulo->InfCarteira()));
  imgHelpDesconto_->setToolTip(QString::fromStdString(modulo->InfDesconto()));
  imgHelpMulta_->setToolTip(QString::fromStdString(modulo->InfMulta()));
  imgHelpJurosMora_->setToolTip(QString::fromStdString(modulo->InfMora()));
  // The names must match the object names given to the combos in the constructor: a name that
  // finds no combo is passed over without an error.
  const std::pair<const char*, qv::data::DataSet*> listas[] = {
      {"ESPECIETITULO", &cdsEspecieTitulo}, {"MOVIMENTOREMESSA", &cdsTipoOcorrencia}, {"CODIGOMORA", &cdsTipoMora},
      {"CODIGOMULTA", &cdsTipoMulta},       {"TIPOCARTEIRA", &cdsTipoCarteira},       {"CODIGODESCONTO", &cdsTipoDesconto},
      {"TIPOCOBRANCA", &cdsTipoCobranca}};
  for (const auto& [nome, cds] : listas)
    if (auto* c = findChild<qv::core::gui::DbLookupCombo*>(QString::fromLatin1(nome))) {
      // The combo has to read its list again after the set was refilled. A list the bank leaves
      // empty disables it, as there is nothing to choose.
      c->RecarregaLista();
      c->setEnabled(!cds->IsEmpty());
    }
}

}  // namespace qv::finance
