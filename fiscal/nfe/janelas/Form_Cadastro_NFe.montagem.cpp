// The window assembled: its ribbon with the options bar its actions bring, and its pages. Above the window's
// own steps and the actions, both of which it wires.
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/data/PaginaPesquisa.h"
#include "core/gui/DataSetTableModel.h"
#include "core/forms/ModeloMontado.h"
#include "core/gui/GradePesquisa.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScreenFit.h"
#include "reports/Consulta.h"

namespace qv::nfe {

TForm_Cadastro_NFe::TForm_Cadastro_NFe(QWidget* parent)
    : TForm_Cadastro_NFe(parent, qv::core::forms::ModeloEntregue<TDadosNFe>()) {}

// The note is made before the names bound to it; a built one keeps its datasets as they are.
TForm_Cadastro_NFe::TForm_Cadastro_NFe(QWidget* parent, std::unique_ptr<TDadosNFe> nota)
    : QWidget(parent), nota_(std::move(nota)) {
  setObjectName(QString::fromLatin1(kJanela));
  setWindowTitle(QStringLiteral("Emissão de NF-e"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1024, 640);
  nota_->CriaDataSets();
  for (auto* cds : {&cdsComboCFOP, &cdsComboCFOPItens}) DefineListaCfopNFe(*cds);

  auto* raiz = new QVBoxLayout(this);
  auto* faixa = new QWidget;
  faixa->setObjectName(QStringLiteral("dxRibbon1"));
  auto* linha = new QHBoxLayout(faixa);
  linha->setContentsMargins(0, 0, 0, 0);
  auto liga = [this](QToolButton* b, void (TForm_Cadastro_NFe::*f)()) {
    connect(b, &QToolButton::clicked, this, [this, f] { qv::ui::guarded([this, f] { (this->*f)(); }); });
  };
  barraEdicao_ = new qv::ui::RibbonGroup(QStringLiteral("Nota"), faixa);
  liga(barraEdicao_->addButton(QStringLiteral("BT_INSERIR"), QStringLiteral("&Inserir")),
       &TForm_Cadastro_NFe::BT_INSERIRClick);
  liga(barraEdicao_->addButton(QStringLiteral("BT_EDITAR"), QStringLiteral("&Alterar")),
       &TForm_Cadastro_NFe::BT_EDITARClick);
  liga(barraEdicao_->addButton(QStringLiteral("BT_EXCLUIR"), QStringLiteral("&Excluir")),
       &TForm_Cadastro_NFe::BT_EXCLUIRClick);
  barraSalvar_ = new qv::ui::RibbonGroup(QStringLiteral("Gravação"), faixa);
  btnSalvar_ = barraSalvar_->addButton(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"));
  liga(btnSalvar_, &TForm_Cadastro_NFe::btnSalvarClick);
  liga(barraSalvar_->addButton(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar")),
       &TForm_Cadastro_NFe::btnCancelarClick);
  barraFiltrar_ = new qv::ui::RibbonGroup(QStringLiteral("Pesquisa"), faixa);
  connect(barraFiltrar_->addButton(QStringLiteral("btnFiltrar"), QStringLiteral("Filtrar")), &QToolButton::clicked,
          this, [this] {
            if (abas_->currentWidget() == tsPesquisa_) MostraFiltros(!pnFiltro_->isVisible());
          });
  linha->addWidget(barraEdicao_);
  linha->addWidget(barraSalvar_);
  linha->addWidget(barraFiltrar_);
  MontaOpcoes(faixa, linha);
  linha->addStretch(1);
  // Folds what a narrow window has no room for, as every ribbon does.
  raiz->addWidget(qv::ui::RibbonTab::wrap(faixa));

  abas_ = new QTabWidget;
  abas_->setObjectName(QStringLiteral("cxPageControl1"));
  abas_->tabBar()->hide();
  raiz->addWidget(qv::ui::scrolling(abas_), 1);
  MontaPesquisa();
  MontaDados();
  MostraBarras();
  ResetaFiltros();
}

}  // namespace qv::nfe
