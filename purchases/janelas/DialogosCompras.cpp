#include "purchases/janelas/DialogosCompras.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/sessao/DMAuxiliares.h"
#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/ListasCadastro.h"
#include "core/net/Sessao.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "purchases/PrecoVenda.h"

namespace qv::compras {

using qv::data::Variant;

namespace {

QDoubleSpinBox* Numero(QWidget* pai, const char* nome, int decimais, const QString& prefixo = {}) {
  auto* s = new QDoubleSpinBox(pai);
  s->setObjectName(QString::fromLatin1(nome));
  s->setRange(-1e12, 1e12);
  s->setDecimals(decimais);
  s->setPrefix(prefixo);
  s->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  s->setButtonSymbols(QAbstractSpinBox::NoButtons);
  return s;
}

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, std::function<void()> acao) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, pai, [acao = std::move(acao)] { qv::ui::guarded(acao); });
  return b;
}

bool Pergunta(const QString& t) { return qv::ui::service().message(qv::ui::MessageKind::Question, t); }
void Aviso(const QString& t) { qv::ui::service().message(qv::ui::MessageKind::Warning, t); }

void Lista(QComboBox* c, qv::data::DataSet& ds, const char* texto) {
  c->clear();
  qv::core::gui::ListaNaCaixa(c, ds, texto);
  c->setCurrentIndex(-1);
}

}  // namespace

// ---------------------------------------------------------------- one item

TForm_Atualiza_ValoresVenda_EntradaNotas::TForm_Atualiza_ValoresVenda_EntradaNotas(double markup, double custo,
                                                                                   double venda, QWidget* parent)
    : QDialog(parent), vValorMarkup(markup), vValorCusto(custo), vValorVenda(venda) {
  setObjectName(QStringLiteral("Form_Atualiza_ValoresVenda_EntradaNotas"));
  setWindowTitle(QStringLiteral("Atualiza Valor de Venda"));
  auto* f = new QFormLayout(this);
  markup_ = Numero(this, "edtMarkup", 2);
  markup_->setSuffix(QStringLiteral(" %"));
  markup_->setFocusPolicy(Qt::ClickFocus);
  custo_ = Numero(this, "edtCusto", 4, QStringLiteral("R$ "));
  custo_->setReadOnly(true);
  venda_ = Numero(this, "edtVenda", 4, QStringLiteral("R$ "));
  markup_->setValue(markup);
  custo_->setValue(custo);
  venda_->setValue(venda);
  f->addRow(QStringLiteral("Markup"), markup_);
  f->addRow(QStringLiteral("Custo"), custo_);
  f->addRow(QStringLiteral("Venda"), venda_);
  auto* b = new QHBoxLayout;
  b->addStretch(1);
  b->addWidget(Botao(this, "btnAtualizar", QStringLiteral("Atualizar"), [this] { Atualizar(); }));
  b->addWidget(Botao(this, "btnCancelar", QStringLiteral("Cancelar"), [this] { Cancelar(); }));
  f->addRow(b);
  connect(venda_, &QDoubleSpinBox::editingFinished, this, [this] { VendaAlterada(venda_->value()); });
  connect(markup_, &QDoubleSpinBox::editingFinished, this, [this] { MarkupAlterado(markup_->value()); });
  qv::core::gui::EnterComoTab(this);
  venda_->setFocus();
}

void TForm_Atualiza_ValoresVenda_EntradaNotas::VendaAlterada(double venda) {
  venda_->setValue(venda);
  if (venda > 0 && custo_->value() > 0) markup_->setValue(precovenda::Markup(venda, custo_->value()));
}

void TForm_Atualiza_ValoresVenda_EntradaNotas::MarkupAlterado(double markup) {
  markup_->setValue(markup);
  if (custo_->value() > 0 && venda_->value() > 0) venda_->setValue(precovenda::VendaDoMarkup(custo_->value(), markup));
}

void TForm_Atualiza_ValoresVenda_EntradaNotas::Atualizar() {
  vValorMarkup = markup_->value();
  vValorCusto = custo_->value();
  vValorVenda = venda_->value();
  accept();
}

void TForm_Atualiza_ValoresVenda_EntradaNotas::Cancelar() {
  if (!Pergunta(QStringLiteral("Deseja realmente cancelar a operação?"))) return;
  vValorMarkup = vValorCusto = vValorVenda = 0;
  reject();
}

// ---------------------------------------------------------------- several items

TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens(QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Atualiza_ValorVenda_EntradaNotas_VariosItens"));
  setWindowTitle(QStringLiteral("Atualiza Valor de Venda"));
  resize(820, 460);
  cdsDados.AddFieldDef("CONTROLEITEM", qv::core::ftInteger);
  cdsDados.AddFieldDef("CODPRODUTO", qv::core::ftInteger);
  cdsDados.AddFieldDef("CODIGOEXTERNOPRODUTO", qv::core::ftInteger);
  cdsDados.AddFieldDef("NOMEPRODUTO", qv::core::ftString, 120);
  cdsDados.AddFieldDef("VALORVENDAATUAL", qv::core::ftCurrency);
  cdsDados.AddFieldDef("CUSTOITEM", qv::core::ftCurrency);
  cdsDados.AddFieldDef("VALORVENDAANTERIORAJUSTE", qv::core::ftCurrency);
  cdsDados.AddFieldDef("MARCADO", qv::core::ftBoolean);
  cdsDados.CreateDataSet();
  for (const auto& [c, r] : {std::pair{"CONTROLEITEM", "Controle"}, {"CODIGOEXTERNOPRODUTO", "Código"},
                             {"NOMEPRODUTO", "Descrição"}, {"CUSTOITEM", "Valor Custo"},
                             {"VALORVENDAATUAL", "Valor Venda Atual"}, {"VALORVENDAANTERIORAJUSTE", "Valor Venda Ant. Ajuste"},
                             {"MARCADO", "Sel."}})
    cdsDados.FieldByName(c).DisplayLabel = r;
  auto* v = new QVBoxLayout(this);
  auto* ribbon = new QHBoxLayout;
  ribbon->addWidget(Botao(this, "btnAtualizar", QStringLiteral("&Atualizar"), [this] { Atualizar(); }));
  ribbon->addWidget(Botao(this, "btnCancelar", QStringLiteral("&Cancelar"), [this] { Cancelar(); }));
  ribbon->addWidget(Botao(this, "btnMarcarTodos", QStringLiteral("Marcar Todos"), [this] { MarcarTodos(true); }));
  ribbon->addWidget(Botao(this, "btnDesmarcarTodos", QStringLiteral("Desmarcar Todos"), [this] { MarcarTodos(false); }));
  ribbon->addStretch(1);
  v->addLayout(ribbon);
  auto* tipo = new QGroupBox(QStringLiteral("Tipo de Ajuste"), this);
  auto* lt = new QHBoxLayout(tipo);
  porVenda_ = new QRadioButton(QStringLiteral("Valor Venda"), tipo);
  porVenda_->setObjectName(QStringLiteral("rbValorVenda"));
  porMarkup_ = new QRadioButton(QStringLiteral("Markup"), tipo);
  porMarkup_->setObjectName(QStringLiteral("rbMarkup"));
  venda_ = Numero(tipo, "edtValorVendaAjuste", 4, QStringLiteral("R$ "));
  markup_ = Numero(tipo, "edtMarkupAjuste", 4);
  lt->addWidget(porVenda_);
  lt->addWidget(porMarkup_);
  lt->addWidget(venda_);
  lt->addWidget(markup_);
  lt->addWidget(Botao(tipo, "btnAplicarAjuste", QStringLiteral("Aplicar Ajuste"), [this] { AplicaAjusteDataSet(); }));
  lt->addStretch(1);
  v->addWidget(tipo);
  grade_ = qv::core::gui::GradeLeitura("cxGridDados", cdsDados, modelo_,
                                       {"MARCADO", "CONTROLEITEM", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "CUSTOITEM",
                                        "VALORVENDAATUAL", "VALORVENDAANTERIORAJUSTE"});
  grade_->setParent(this);
  grade_->installEventFilter(this);
  grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grade_->horizontalHeader()->setSectionResizeMode(modelo_->ColunaDoCampo("NOMEPRODUTO"), QHeaderView::Stretch);
  grade_->horizontalHeader()->setStretchLastSection(false);
  v->addWidget(grade_, 1);
  connect(porVenda_, &QRadioButton::toggled, this, [this](bool v) {
    if (v) AlteraEditTipoAjuste(0);
  });
  connect(porMarkup_, &QRadioButton::toggled, this, [this](bool v) {
    if (v) AlteraEditTipoAjuste(1);
  });
  porVenda_->setChecked(true);
  AlteraEditTipoAjuste(0);
  qv::core::gui::EnterComoTab(this);
}

TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::~TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens() {
  if (modelo_) modelo_->Desliga();
}

// Space on the grid marks the row and moves to the next.
bool TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == grade_ && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
    qv::ui::guarded([this] { SelecionaMarcado(); });
    return true;
  }
  return QDialog::eventFilter(alvo, evento);
}

void TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::AbasteceDataSetDados(qv::data::DataSet& itens) {
  cdsDados.DisableControls();
  cdsDados.EmptyDataSet();
  const int atual = itens.RecNo();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (itens.FieldByName("CODPRODUTO").AsInteger() <= 0) continue;
    cdsDados.Append();
    for (const char* c : {"CONTROLEITEM", "CODPRODUTO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "VALORVENDAATUAL", "CUSTOITEM"})
      cdsDados.FieldByName(c).SetValue(itens.FieldByName(c).Value());
    cdsDados.FieldByName("VALORVENDAANTERIORAJUSTE").SetValue(itens.FieldByName("VALORVENDAATUAL").Value());
    cdsDados.FieldByName("MARCADO").SetValue(false);
    cdsDados.Post();
  }
  if (atual > 0) itens.SetRecNo(atual);
  cdsDados.EnableControls();
  cdsDados.First();
}

void TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::MarcarTodos(bool marca) {
  qv::ui::EsperaAberta espera(marca ? "Marcando registros." : "Desmarcando registros.");
  cdsDados.DisableControls();
  for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next()) {
    cdsDados.Edit();
    cdsDados.FieldByName("MARCADO").SetValue(marca);
    cdsDados.Post();
  }
  cdsDados.EnableControls();
}

void TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::SelecionaMarcado() {
  if (cdsDados.IsEmpty()) return;
  cdsDados.Edit();
  cdsDados.FieldByName("MARCADO").SetValue(!cdsDados.FieldByName("MARCADO").AsBoolean());
  cdsDados.Post();
  cdsDados.Next();
}

void TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::AlteraEditTipoAjuste(int tipo) {
  if (tipo == 1 && !porMarkup_->isChecked()) porMarkup_->setChecked(true);
  if (tipo == 0 && !porVenda_->isChecked()) porVenda_->setChecked(true);
  venda_->setVisible(tipo == 0);
  markup_->setVisible(tipo == 1);
  if (tipo == 0) venda_->setValue(0);
}

void TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::SetValorAjuste(double valor) {
  (porMarkup_->isChecked() ? markup_ : venda_)->setValue(valor);
}

void TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::AplicaAjusteDataSet() {
  bool algum = false;
  for (cdsDados.First(); !cdsDados.Eof() && !algum; cdsDados.Next()) algum = cdsDados.FieldByName("MARCADO").AsBoolean();
  if (!algum) return Aviso(QStringLiteral("É necessário marcar pelo menos um registro para aplicar o ajuste!"));
  const bool porMarkup = porMarkup_->isChecked();
  const double valor = porMarkup ? markup_->value() : venda_->value();
  if (valor <= 0) return Aviso(QStringLiteral("Valor informado deve ser maior que zero para aplicar o ajuste!"));
  if (!Pergunta(porMarkup ? QStringLiteral("Deseja modificar os valores de venda baseado no markup escolhido?")
                          : QStringLiteral("Deseja modificar os valores de venda?")))
    return;
  cdsDados.DisableControls();
  for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next()) {
    if (!cdsDados.FieldByName("MARCADO").AsBoolean()) continue;
    const double novo = porMarkup ? precovenda::VendaDoMarkupAjuste(cdsDados.FieldByName("CUSTOITEM").AsFloat(), valor) : valor;
    cdsDados.Edit();
    cdsDados.FieldByName("VALORVENDAATUAL").SetValue(qv::data::Currency::FromDouble(novo));
    cdsDados.Post();
  }
  cdsDados.EnableControls();
  cdsDados.First();
}

void TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::Atualizar() {
  if (!Pergunta(QStringLiteral("Deseja realmente atualizar os valores de venda?"))) return;
  AtualizaValorVenda = true;
  accept();
}

void TForm_Atualiza_ValorVenda_EntradaNotas_VariosItens::Cancelar() {
  AtualizaValorVenda = false;
  reject();
}

// ---------------------------------------------------------------- range insertion

TForm_Insere_Produtos_Faixa_NotasEntrada::TForm_Insere_Produtos_Faixa_NotasEntrada(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Insere_Produtos_Faixa_NotasEntrada"));
  setWindowTitle(QStringLiteral("Inserir Por Faixa de Código"));
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsCfop, "CFOP");
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsOrigem, "CSTORIGEM");
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsCst, "CST");
  {
    qv::core::TClasseBase usuarios{"TUsuario"};
    usuarios.SetFiltro("EXCLUIDO", qv::core::tcIgual, Variant("N"));
    usuarios.BDToList(cdsUsuario);
  }
  auto* f = new QFormLayout(this);
  const auto digitos = QRegularExpression(QStringLiteral("[0-9]*"));
  inicio_ = new QLineEdit(this);
  inicio_->setObjectName(QStringLiteral("edtCodigoInicial"));
  fim_ = new QLineEdit(this);
  fim_->setObjectName(QStringLiteral("edtCodigoFinal"));
  for (auto* e : {inicio_, fim_}) e->setValidator(new QRegularExpressionValidator(digitos, e));
  auto* intervalo = new QHBoxLayout;
  intervalo->addWidget(inicio_);
  intervalo->addWidget(new QLabel(QStringLiteral("a"), this));
  intervalo->addWidget(fim_);
  origem_ = new QComboBox(this);
  origem_->setObjectName(QStringLiteral("lcbOrigemCst"));
  cst_ = new QComboBox(this);
  cst_->setObjectName(QStringLiteral("lcbCst"));
  aliquota_ = new QLineEdit(this);
  aliquota_->setObjectName(QStringLiteral("edtAliquotaIcms"));
  aliquota_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*(,[0-9]{0,2})?")), aliquota_));
  cfop_ = new QComboBox(this);
  cfop_->setObjectName(QStringLiteral("lcbCfop"));
  filtraUsuario_ = new QCheckBox(QStringLiteral("Filtrar Usuário Cadastro Faixa"), this);
  filtraUsuario_->setObjectName(QStringLiteral("cbFiltraUsuarioCadastroFaixa"));
  usuario_ = new QComboBox(this);
  usuario_->setObjectName(QStringLiteral("lcbUsuario"));
  Lista(origem_, cdsOrigem, "ORIGEM");
  Lista(cst_, cdsCst, "CST");
  Lista(usuario_, cdsUsuario, "LOGIN");
  FiltraCfop({});
  f->addRow(QStringLiteral("Intervalo"), intervalo);
  f->addRow(QStringLiteral("Origem Cst"), origem_);
  f->addRow(QStringLiteral("Cst"), cst_);
  f->addRow(QStringLiteral("Alíquota ICMS"), aliquota_);
  f->addRow(QStringLiteral("Cfop"), cfop_);
  f->addRow(filtraUsuario_, usuario_);
  auto* b = new QHBoxLayout;
  b->addStretch(1);
  b->addWidget(Botao(this, "btnInserir", QStringLiteral("Inserir"), [this] { Inserir(); }));
  b->addWidget(Botao(this, "btnCancelar", QStringLiteral("Cancelar"), [this] { Cancelar(); }));
  f->addRow(b);
  usuario_->setVisible(false);
  connect(filtraUsuario_, &QCheckBox::toggled, this, [this](bool v) { FiltraUsuario(v, qv::core::UsuarioLogado()); });
  qv::core::gui::EnterComoTab(this);
  inicio_->setFocus();
}

void TForm_Insere_Produtos_Faixa_NotasEntrada::FiltraCfop(const std::string& ufEmpresa) {
  const std::string uf = qv::text::Maiusculas(UFFornecedor);
  std::string destino;
  if (uf == "EX") destino = "3";
  else if (!uf.empty()) destino = uf == ufEmpresa ? "1" : "2";
  cfop_->clear();
  if (!cdsCfop.Active()) return;
  for (cdsCfop.First(); !cdsCfop.Eof(); cdsCfop.Next()) {
    if (cdsCfop.FieldByName("TIPO").AsString() != "E") continue;
    if (!destino.empty() && cdsCfop.FieldByName("IDDESTINO").AsString() != destino) continue;
    cfop_->addItem(QString::fromStdString(cdsCfop.FieldByName("CFOP").AsString()),
                   QVariant::fromValue<qlonglong>(cdsCfop.FieldByName("CODIGO").AsInteger()));
  }
  cfop_->setCurrentIndex(-1);
}

void TForm_Insere_Produtos_Faixa_NotasEntrada::SetCampos(const QString& inicio, const QString& fim, std::int64_t origem,
                                                         std::int64_t cst, const QString& aliquota, std::int64_t cfop) {
  inicio_->setText(inicio);
  fim_->setText(fim);
  origem_->setCurrentIndex(origem_->findData(QVariant::fromValue<qlonglong>(origem)));
  cst_->setCurrentIndex(cst_->findData(QVariant::fromValue<qlonglong>(cst)));
  aliquota_->setText(aliquota);
  cfop_->setCurrentIndex(cfop_->findData(QVariant::fromValue<qlonglong>(cfop)));
}

void TForm_Insere_Produtos_Faixa_NotasEntrada::FiltraUsuario(bool ligado, std::int64_t usuario) {
  const QSignalBlocker b(filtraUsuario_);
  filtraUsuario_->setChecked(ligado);
  usuario_->setVisible(ligado);
  usuario_->setCurrentIndex(ligado ? usuario_->findData(QVariant::fromValue<qlonglong>(usuario)) : -1);
}

std::string TForm_Insere_Produtos_Faixa_NotasEntrada::Valida() const {
  std::string linhas;
  auto falta = [&](bool cond, const char* texto) {
    if (cond) linhas += std::string(texto) + "\r\n";
  };
  falta(inicio_->text().trimmed().isEmpty(), " - Número inicial do intervalo. ");
  falta(fim_->text().trimmed().isEmpty(), " - Número final do intervalo. ");
  falta(origem_->currentIndex() < 0, " - Origem cst. ");
  falta(cst_->currentIndex() < 0, " - Cst. ");
  const QString aliquota = aliquota_->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
  falta(!aliquota.isEmpty() && aliquota.toDouble() < 0, " - Aliquota Icms. ");
  falta(cfop_->currentIndex() < 0, " - Cfop. ");
  falta(fim_->text().toLongLong() < inicio_->text().toLongLong(), " - Intervalo Inicial maior que  final. ");
  falta(filtraUsuario_->isChecked() && usuario_->currentIndex() < 0, " - Usuário que cadastrou a faixa. ");
  if (linhas.empty()) return {};
  return "Campo(s) informado(s) inválido(s). Favor corrigir o(s) seguinte(s) campo(s) para prosseguir:\r\n" + linhas;
}

void TForm_Insere_Produtos_Faixa_NotasEntrada::Inserir() {
  if (const auto erro = Valida(); !erro.empty()) return Aviso(QString::fromStdString(erro));
  InsereProdutosFaixa = true;
  CodigoInicial = inicio_->text().toLongLong();
  CodigoFim = fim_->text().toLongLong();
  CodigoOrigemCst = origem_->currentData().toLongLong();
  CodigoCst = cst_->currentData().toLongLong();
  AliquotaIcms = aliquota_->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
  CodigoCfop = cfop_->currentData().toLongLong();
  Cfop = cfop_->currentText().toStdString();
  CodigoUsuarioCadastroFaixa = filtraUsuario_->isChecked() ? usuario_->currentData().toLongLong() : 0;
  accept();
}

void TForm_Insere_Produtos_Faixa_NotasEntrada::Cancelar() {
  if (!Pergunta(QStringLiteral("Deseja realmente cancelar?"))) return;
  InsereProdutosFaixa = false;
  reject();
}

}  // namespace qv::compras
