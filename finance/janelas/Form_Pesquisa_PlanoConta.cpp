#include "finance/janelas/Form_Pesquisa_PlanoConta.h"

#include <algorithm>

#include <QLabel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"

namespace qv::finance {

namespace {
constexpr int kEntrada = Qt::UserRole;
}

TForm_Pesquisa_PlanoConta::TForm_Pesquisa_PlanoConta(QWidget* parent) : TDialogoEntrada(parent) {
  setObjectName(QStringLiteral("Form_Pesquisa_PlanoConta"));
  setWindowTitle(QStringLiteral("Pesquisa Plano de Contas"));
  resize(560, 480);
  auto* layout = new QVBoxLayout(this);
  tv_ = new QTreeWidget(this);
  tv_->setObjectName(QStringLiteral("tv"));
  tv_->setHeaderHidden(true);
  layout->addWidget(tv_);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnSelecionar_ = new QPushButton(QStringLiteral("&Selecionar"), this);
  btnSelecionar_->setObjectName(QStringLiteral("btnSelecionar"));
  btnCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addWidget(btnSelecionar_);
  botoes->addWidget(btnCancelar_);
  layout->addLayout(botoes);
  connect(btnSelecionar_, &QPushButton::clicked, this, [this] { btnSelecionarClick(); });
  connect(btnCancelar_, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
  connect(tv_, &QTreeWidget::currentItemChanged, this, [this] { tvChange(); });
  connect(tv_, &QTreeWidget::itemDoubleClicked, this, [this] { btnSelecionarClick(); });
}

void TForm_Pesquisa_PlanoConta::ShowForm(const std::string& tipo,
                                         const std::function<void(const TPesquisaPlanoContas&)>& aoSelecioar,
                                         const std::string& enunciado) {
  TForm_Pesquisa_PlanoConta janela;
  if (!enunciado.empty()) {
    auto* rotulo = new QLabel(QString::fromStdString(enunciado), &janela);
    rotulo->setObjectName(QStringLiteral("lblEnunciado"));
    rotulo->setWordWrap(true);
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    static_cast<QVBoxLayout*>(janela.layout())->insertWidget(0, rotulo);
  }
  janela.LimpaResultado();
  janela.Pesquisar(tipo);
  janela.exec();
  if (aoSelecioar)
    aoSelecioar({janela.vCodigoPlanoConta, janela.vDsCodigoPlanoConta, janela.vDescricaoPlanoConta});
}

void TForm_Pesquisa_PlanoConta::LimpaResultado() {
  vCodigoPlanoConta = 0;
  vDsCodigoPlanoConta.clear();
  vDescricaoPlanoConta.clear();
}

QStringList TForm_Pesquisa_PlanoConta::Resultado() const {
  return {QString::number(vCodigoPlanoConta), QString::fromStdString(vDsCodigoPlanoConta),
          QString::fromStdString(vDescricaoPlanoConta)};
}

void TForm_Pesquisa_PlanoConta::Pesquisar(const std::string& pTipoPesquisa) {
  qv::core::gui::API::TelaEspera(true, "Pesquisando...");
  struct Fecha {
    ~Fecha() { qv::core::gui::API::TelaEspera(false); }
  } fecha;
  qv::core::TClasseBase plano("TPlanoConta");
  if (pTipoPesquisa == "S" || pTipoPesquisa == "E") plano.SetFiltro("TIPO", qv::core::tcIgual, pTipoPesquisa);
  entradas_.clear();
  for (const auto& o : plano.BDToList())
    entradas_.push_back({o->GetCampo("CODIGO").AsInt64(), o->GetCampo("CODIGOPLANO").AsString(),
                         o->GetCampo("DESCRICAO").AsString(), o->GetCampo("PLANOCONTAPAI").AsInt64(),
                         o->GetCampo("NIVEL").AsInt64()});
  std::stable_sort(entradas_.begin(), entradas_.end(),
                   [](const Entrada& a, const Entrada& b) { return a.codigoPlano < b.codigoPlano; });
  CarregaDados();
}

QTreeWidgetItem* TForm_Pesquisa_PlanoConta::NovoNo(QTreeWidgetItem* pai, std::size_t i) {
  auto* no = new QTreeWidgetItem(pai);
  no->setText(0, QString::fromStdString(entradas_[i].codigoPlano + " - " + entradas_[i].descricao));
  no->setData(0, kEntrada, static_cast<int>(i));
  return no;
}

void TForm_Pesquisa_PlanoConta::CarregaDados() {
  carregando_ = true;
  tv_->setVisible(false);
  tv_->clear();
  atual_ = -1;
  auto* raiz = new QTreeWidgetItem(tv_);
  raiz->setText(0, QStringLiteral("PLANO DE CONTAS CONTÁBIL"));
  raiz->setData(0, kEntrada, -1);
  for (std::size_t i = 0; i < entradas_.size(); ++i) {
    // Root group 3 is not offered here.
    if (entradas_[i].pai == 3 || entradas_[i].nivel != 1) continue;
    CarregaNivel(NovoNo(raiz, i), entradas_[i].codigoPlano, 2);
  }
  tv_->collapseAll();
  tv_->setVisible(true);
  carregando_ = false;
  tv_->setCurrentItem(raiz);
  raiz->setExpanded(true);
}

void TForm_Pesquisa_PlanoConta::CarregaNivel(QTreeWidgetItem* pNodePai, const std::string& codigoPai,
                                             std::int64_t pNivel) {
  const std::string prefixo = codigoPai + ".";
  for (std::size_t i = 0; i < entradas_.size(); ++i) {
    const Entrada& e = entradas_[i];
    if (e.pai == 3 || e.nivel != pNivel || !e.codigoPlano.starts_with(prefixo)) continue;
    CarregaNivel(NovoNo(pNodePai, i), e.codigoPlano, pNivel + 1);
  }
}

void TForm_Pesquisa_PlanoConta::tvChange() {
  if (carregando_) return;
  QTreeWidgetItem* no = tv_->currentItem();
  if (!no) return;
  atual_ = no->data(0, kEntrada).toInt();
  if (atual_ < 0) {
    // The root stands for the last first-level entry.
    for (std::size_t i = 0; i < entradas_.size(); ++i)
      if (entradas_[i].nivel == 1) atual_ = static_cast<int>(i);
  }
}

bool TForm_Pesquisa_PlanoConta::SelecionaCodigo(const std::string& codigo) {
  for (QTreeWidgetItemIterator it(tv_); *it; ++it) {
    const int i = (*it)->data(0, kEntrada).toInt();
    if (i >= 0 && entradas_[static_cast<std::size_t>(i)].codigoPlano == codigo) {
      tv_->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

void TForm_Pesquisa_PlanoConta::btnSelecionarClick() {
  if (atual_ < 0 || entradas_[static_cast<std::size_t>(atual_)].nivel <= 2) {
    qv::core::gui::API::Mensagem("É permitido somente selecionar plano de contas nível 3!",
                                 qv::core::TMensagem::TmAdvertencia);
    return;
  }
  const Entrada& e = entradas_[static_cast<std::size_t>(atual_)];
  vCodigoPlanoConta = e.codigo;
  vDsCodigoPlanoConta = e.codigoPlano;
  vDescricaoPlanoConta = e.descricao;
  accept();
}

void TForm_Pesquisa_PlanoConta::btnCancelarClick() {
  LimpaResultado();
  reject();
}

}  // namespace qv::finance
