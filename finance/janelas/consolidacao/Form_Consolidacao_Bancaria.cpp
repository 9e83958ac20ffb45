#include "finance/janelas/consolidacao/Form_Consolidacao_Bancaria.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "finance/consolidacao/ConsolidacaoService.h"
#include "finance/ContaMovimento.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/janelas/consolidacao/Form_Seleciona_Conta_Movimento.h"
#include "finance/janelas/consolidacao/RecursosConsolidacao.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::finance {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::data::Currency;

TSituacaoMovimento Situacao(const TConsolidationMovement& m) {
  if (m.movement.empty()) return TSituacaoMovimento::Add;
  if (!m.PossuiDocumentoVinculado() && !m.consolidated && m.movement.size() > 1) return TSituacaoMovimento::Choose;
  if (m.PossuiDocumentoVinculado()) return TSituacaoMovimento::Linked;
  return TSituacaoMovimento::Chosen;
}

namespace consolidacao_bancaria_detail {

const QColor kVerde(17, 173, 125);
const QColor kVermelho(255, 0, 0);

// A debit reads "R$ -1.234,50" in red; anything else as money.
void MostraValor(QLabel* l, const std::string& tipo, Currency valor) {
  const bool debito = tipo == "Débito";
  l->setText(debito ? QStringLiteral("R$ -") + QString::fromStdString(valor.Formata(2)) : Reais(valor));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, debito ? kVermelho : QApplication::palette().color(QPalette::WindowText));
  l->setPalette(p);
}

QLabel* Titulo(const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  QFont f = l->font();
  f.setPointSizeF(f.pointSizeF() * 1.4);
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace consolidacao_bancaria_detail

using namespace consolidacao_bancaria_detail;

// ---------------------------------------------------------------- the statement line's row

class TComponenteListaMovimento : public QFrame {
 public:
  TComponenteListaMovimento(TConsolidationMovement& item, std::function<void(TConsolidationMovement&)> marca,
                            QWidget* pai)
      : QFrame(pai), FItem(item), FMarcaConsolidado(std::move(marca)) {
    setObjectName(QStringLiteral("ITEM_") +
                  QUuid::createUuid().toString(QUuid::WithoutBraces).replace(QLatin1Char('-'), QLatin1Char('_')));
    setFixedHeight(76);
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(8, 2, 8, 2);
    auto rotulo = [this](const char* nome) {
      auto* l = new QLabel(this);
      l->setObjectName(QString::fromLatin1(nome));
      return l;
    };
    auto* esquerda = new QGridLayout;
    esquerda->setVerticalSpacing(0);
    lblDesc = rotulo("lblDesc");
    lblTipo = rotulo("lblTipo");
    lblData = rotulo("lblData");
    lblAutorizacao = rotulo("lblAutorizacao");
    lblValor = rotulo("lblValor");
    esquerda->addWidget(lblDesc, 0, 0, 1, 2);
    esquerda->addWidget(lblTipo, 1, 0);
    esquerda->addWidget(lblData, 1, 1);
    esquerda->addWidget(lblValor, 2, 0);
    esquerda->addWidget(lblAutorizacao, 2, 1);
    linha->addLayout(esquerda, 1);
    imgCheckBox = new QToolButton(this);
    imgCheckBox->setObjectName(QStringLiteral("imgCheckBox"));
    imgCheckBox->setAutoRaise(true);
    linha->addWidget(imgCheckBox);
    direita_ = new QWidget(this);
    auto* d = new QGridLayout(direita_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setVerticalSpacing(0);
    lblDescBanco = rotulo("lblDescBanco");
    lblTipoBanco = rotulo("lblTipoBanco");
    lblDataBanco = rotulo("lblDataBanco");
    lblCodCartao = rotulo("lblCodCartao");
    lblAutorizacaoBanco = rotulo("lblAutorizacaoBanco");
    lblValorBanco = rotulo("lblValorBanco");
    d->addWidget(lblDescBanco, 0, 0, 1, 2);
    d->addWidget(lblTipoBanco, 1, 0);
    d->addWidget(lblDataBanco, 1, 1);
    d->addWidget(lblValorBanco, 2, 0);
    d->addWidget(lblCodCartao, 2, 1);
    d->addWidget(lblAutorizacaoBanco, 3, 0, 1, 2);
    linha->addWidget(direita_, 1);
    imgButtom = new QToolButton(this);
    imgButtom->setObjectName(QStringLiteral("imgButtom"));
    imgButtom->setAutoRaise(true);
    imgButtom->hide();
    linha->addWidget(imgButtom, 1, Qt::AlignCenter);

    const TOfxMovement& o = FItem.ofx;
    lblDesc->setText(QString::fromStdString(o.description));
    lblDesc->setToolTip(lblDesc->text());
    lblTipo->setText(QString::fromStdString(o.type));
    lblData->setText(QString::fromStdString(o.date));
    lblAutorizacao->setText(QString::fromStdString(o.authorization));
    MostraValor(lblValor, o.type, o.value);

    QObject::connect(imgCheckBox, &QToolButton::clicked, this, [this] { AlternaConsolidado(); });
    QObject::connect(imgButtom, &QToolButton::clicked, this, [this] {
      qv::ui::guarded([this] {
        if (Situacao(FItem) == TSituacaoMovimento::Choose) SelecionarMovimento();
        else if (Situacao(FItem) == TSituacaoMovimento::Add) AdicionarMovimento();
      });
    });
    AoPassarPonteiro(imgCheckBox, [this](bool sobre) {
      const auto s = Situacao(FItem);
      if (s == TSituacaoMovimento::Linked || s == TSituacaoMovimento::Chosen)
        TConsolidacaoBancariaResources::CarregaCheckBox(imgCheckBox, s == TSituacaoMovimento::Linked, sobre);
    });
    AoPassarPonteiro(imgButtom, [this](bool sobre) {
      const auto s = Situacao(FItem);
      if (s == TSituacaoMovimento::Choose) TConsolidacaoBancariaResources::CarregaSelecionar(imgButtom, sobre);
      else if (s == TSituacaoMovimento::Add) TConsolidacaoBancariaResources::CarregaAdicionar(imgButtom, sobre);
    });
    AtualizaVisual();
  }

  void AtualizaVisual() {
    const auto s = Situacao(FItem);
    const bool temMovimento = s == TSituacaoMovimento::Linked || s == TSituacaoMovimento::Chosen;
    direita_->setVisible(temMovimento);
    imgButtom->setVisible(!temMovimento);
    imgCheckBox->setEnabled(temMovimento);
    if (temMovimento) {
      if (const auto& m = FItem.consolidated) {
        lblDescBanco->setText(QString::fromStdString(m->description));
        lblDescBanco->setToolTip(lblDescBanco->text());
        lblTipoBanco->setText(QString::fromStdString(m->type));
        lblDataBanco->setText(QString::fromStdString(m->date));
        lblCodCartao->setText(QStringLiteral("Cod: %1").arg(m->id));
        lblAutorizacaoBanco->setText(QStringLiteral("Nº Conta: %1 ").arg(m->account));
        MostraValor(lblValorBanco, m->type, m->value);
      }
      TConsolidacaoBancariaResources::CarregaCheckBox(imgCheckBox, s == TSituacaoMovimento::Linked, false);
    } else if (s == TSituacaoMovimento::Choose) {
      TConsolidacaoBancariaResources::CarregaSelecionar(imgButtom, false);
      imgButtom->setToolTip(QStringLiteral("Selecionar movimento"));
      TConsolidacaoBancariaResources::CarregaCheckBoxInativo(imgCheckBox);
    } else {
      TConsolidacaoBancariaResources::CarregaAdicionar(imgButtom, false);
      imgButtom->setToolTip(QStringLiteral("Adicionar movimento"));
      TConsolidacaoBancariaResources::CarregaCheckBoxAdicionar(imgCheckBox);
    }
    update();
  }

  // The window links or unlinks the line; a refusal is shown and the row keeps its state.
  void AlternaConsolidado() {
    qv::ui::guarded([this] { FMarcaConsolidado(FItem); });
    AtualizaVisual();
  }

  void SelecionarMovimento() {
    TSelecionaContaMovimento::ShowForm(FItem, [this](int codigo) {
      FItem.VinculaMovimento(codigo);
      qv::ui::guarded([this] { FMarcaConsolidado(FItem); });
      AtualizaVisual();
    });
  }

  void AdicionarMovimento() {
    TAdicionaContaMovimento::ShowForm(FItem, [this](const TContaMovimento& novo) {
      FItem.VinculaMovimento(&novo);
      qv::ui::guarded([this] { FMarcaConsolidado(FItem); });
      AtualizaVisual();
    });
  }

  // The thin line between rows.
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setPen(QColor(208, 208, 208));
    p.drawLine(0, height() - 1, width(), height() - 1);
  }

  TConsolidationMovement& FItem;
  QLabel *lblDesc, *lblTipo, *lblData, *lblAutorizacao, *lblValor;
  QLabel *lblDescBanco, *lblTipoBanco, *lblDataBanco, *lblCodCartao, *lblAutorizacaoBanco, *lblValorBanco;
  QToolButton* imgCheckBox = nullptr;
  QToolButton* imgButtom = nullptr;

 private:
  std::function<void(TConsolidationMovement&)> FMarcaConsolidado;
  QWidget* direita_ = nullptr;
};

// ---------------------------------------------------------------- the window

TForm_Consolidacao_Bancaria::TForm_Consolidacao_Bancaria(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Consolidacao_Bancaria"));
  setWindowTitle(QStringLiteral("Consolidacao Bancaria"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(980, 600);
  auto* raiz = new QVBoxLayout(this);
  cartoes_ = new QStackedWidget(this);
  raiz->addWidget(cartoes_);
  auto cabecalho = [](QWidget* pagina, const QString& passo) {
    auto* c = new QVBoxLayout;
    c->addWidget(Titulo(QStringLiteral("Consolidação bancaria"), pagina));
    c->addWidget(new QLabel(passo, pagina));
    return c;
  };

  auto* card1 = new QWidget;
  card1->setObjectName(QStringLiteral("CardEnviaCSV"));
  auto* l1 = new QVBoxLayout(card1);
  l1->addLayout(cabecalho(card1, QStringLiteral("Passo 1 de 3")));
  l1->addStretch();
  l1->addWidget(new QLabel(QStringLiteral("Clique no botão a baixo para carregar o arquivo de extrato da sua conta "
                                          "bancaria "),
                           card1),
                0, Qt::AlignHCenter);
  auto* imgEnviarOfx = BotaoImagem("imgEnviarOfx", QStringLiteral("ofx"), QStringLiteral("Carregar arquivo"), card1);
  l1->addWidget(imgEnviarOfx, 0, Qt::AlignHCenter);
  l1->addWidget(new QLabel(QStringLiteral(" (O documentos devem ser do tipo .ofx)"), card1), 0, Qt::AlignHCenter);
  l1->addStretch();
  cartoes_->addWidget(card1);

  auto* card2 = new QWidget;
  card2->setObjectName(QStringLiteral("CardConsigned"));
  auto* l2 = new QVBoxLayout(card2);
  auto* topo = new QHBoxLayout;
  auto* btnVoltar2 = new QToolButton(card2);
  btnVoltar2->setObjectName(QStringLiteral("btnVoltar2"));
  btnVoltar2->setText(QStringLiteral("Voltar"));
  btnVoltar2->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  btnVoltar2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  btnVoltar2->setAutoRaise(true);
  topo->addWidget(btnVoltar2);
  topo->addLayout(cabecalho(card2, QStringLiteral("Passo 2 de 2")), 1);
  auto* btnFinalizar = BotaoImagem("btnFinalizar", QStringLiteral("finalizar"), QStringLiteral("Finalizar"), card2);
  topo->addWidget(btnFinalizar);
  l2->addLayout(topo);
  ScrollBox1 = new QScrollArea(card2);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setWidgetResizable(true);
  lista_ = new QWidget;
  listaLayout_ = new QVBoxLayout(lista_);
  listaLayout_->setContentsMargins(0, 0, 0, 0);
  listaLayout_->setSpacing(0);
  listaLayout_->addStretch();
  ScrollBox1->setWidget(lista_);
  l2->addWidget(ScrollBox1, 1);
  auto* totais = new QHBoxLayout;
  lblTotalConciliar_ = new QLabel(card2);
  lblTotalConciliar_->setObjectName(QStringLiteral("lblTotalConciliar"));
  lblTotalMarcado_ = new QLabel(card2);
  lblTotalMarcado_->setObjectName(QStringLiteral("lblTotalMarcado"));
  totais->addWidget(lblTotalConciliar_);
  totais->addStretch();
  totais->addWidget(lblTotalMarcado_);
  l2->addLayout(totais);
  cartoes_->addWidget(card2);

  auto* card4 = new QWidget;
  card4->setObjectName(QStringLiteral("Card4"));
  auto* l4 = new QVBoxLayout(card4);
  l4->addLayout(cabecalho(card4, QStringLiteral("Concluida")));
  l4->addStretch();
  auto* imgFinalizacao = new QToolButton(card4);
  imgFinalizacao->setObjectName(QStringLiteral("imgFinalizacao"));
  imgFinalizacao->setText(QStringLiteral("Movimentos de conta foram atualizados com sucesso, Clique para aqui para "
                                         "retornar a tela de inicio"));
  imgFinalizacao->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
  imgFinalizacao->setIconSize(QSize(48, 48));
  imgFinalizacao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  imgFinalizacao->setAutoRaise(true);
  l4->addWidget(imgFinalizacao, 0, Qt::AlignHCenter);
  l4->addStretch();
  cartoes_->addWidget(card4);

  connect(imgEnviarOfx, &QAbstractButton::clicked, this, [this] { qv::ui::guarded([this] { UpdateOfxFile(); }); });
  connect(btnVoltar2, &QToolButton::clicked, this, [this] { Voltar(); });
  connect(btnFinalizar, &QAbstractButton::clicked, this, [this] { qv::ui::guarded([this] { Finalizar(); }); });
  connect(imgFinalizacao, &QToolButton::clicked, this, [this] { Voltar(); });
  cartoes_->setCurrentIndex(0);
}

TForm_Consolidacao_Bancaria::~TForm_Consolidacao_Bancaria() { LimpaComponentes(); }

int TForm_Consolidacao_Bancaria::Passo() const { return cartoes_->currentIndex() + 1; }

QWidget* TForm_Consolidacao_Bancaria::Linha(int i) const { return componentes_.at(static_cast<std::size_t>(i)); }

TSituacaoMovimento TForm_Consolidacao_Bancaria::SituacaoLinha(int i) const {
  return Situacao(componentes_.at(static_cast<std::size_t>(i))->FItem);
}

QString TForm_Consolidacao_Bancaria::TextoTotalConciliar() const { return lblTotalConciliar_->text(); }
QString TForm_Consolidacao_Bancaria::TextoTotalMarcado() const { return lblTotalMarcado_->text(); }
QColor TForm_Consolidacao_Bancaria::CorTotalMarcado() const {
  return lblTotalMarcado_->palette().color(QPalette::WindowText);
}

void TForm_Consolidacao_Bancaria::LimpaComponentes() {
  for (auto* c : componentes_) {
    listaLayout_->removeWidget(c);
    delete c;
  }
  componentes_.clear();
  FConsolidacao.reset();
}

void TForm_Consolidacao_Bancaria::UpdateOfxFile() {
  LimpaComponentes();
  const QString arquivo = EscolheArquivo ? EscolheArquivo()
                                         : QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Arquivos do excel"),
                                                                        QString(), QStringLiteral(".ofx (*.ofx)"));
  if (arquivo.isEmpty()) return;
  CarregaArquivo(arquivo.toStdString());
}

void TForm_Consolidacao_Bancaria::CarregaArquivo(const std::string& caminho) {
  LimpaComponentes();
  {
    qv::ui::EsperaAberta espera("Buscando Movimentações...");
    FConsolidacao = sessao_ ? TConsolidacaoBancariaProcessaOfx::Execute(caminho, *sessao_)
                            : TConsolidacaoBancariaProcessaOfx::Execute(caminho);
    if (!FConsolidacao) return;
    FConsolidacao->ForIn([this](TConsolidationMovement& m) { BuildItem(m); });
  }
  AtualizaTotais();
  cartoes_->setCurrentIndex(1);
}

void TForm_Consolidacao_Bancaria::BuildItem(TConsolidationMovement& m) {
  auto* linha = new TComponenteListaMovimento(m, [this](TConsolidationMovement& e) { MarcaConsolidado(e); }, lista_);
  listaLayout_->insertWidget(listaLayout_->count() - 1, linha);
  componentes_.push_back(linha);
}

void TForm_Consolidacao_Bancaria::MarcaConsolidado(TConsolidationMovement& m) {
  // The totals follow what the server holds, also when it refused.
  struct AoFim {
    TForm_Consolidacao_Bancaria* j;
    ~AoFim() { j->AtualizaTotais(); }
  } aoFim{this};
  if (m.PossuiDocumentoVinculado()) {
    if (sessao_) TRemoveDocumento::Execute(&m, *sessao_);
    else TRemoveDocumento::Execute(&m);
  } else {
    if (sessao_) TAdicionaDocumento::Execute(&m, *sessao_);
    else TAdicionaDocumento::Execute(&m);
  }
}

void TForm_Consolidacao_Bancaria::AtualizaTotais() {
  const Currency total = FConsolidacao ? FConsolidacao->Total() : Currency();
  const Currency marcado = FConsolidacao ? FConsolidacao->Consolidado() : Currency();
  auto mostra = [](QLabel* l, const QString& rotulo, Currency v) {
    l->setText(rotulo + Reais(v));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, v < 0 ? kVermelho : kVerde);
    l->setPalette(p);
  };
  mostra(lblTotalConciliar_, QStringLiteral("Total a Conciliar: "), total);
  mostra(lblTotalMarcado_, QStringLiteral("Total Marcado: "), marcado);
  update();
}

void TForm_Consolidacao_Bancaria::Finalizar() {
  // Linked credits and debits may cancel out: one linked line is enough to finish.
  bool algumVinculado = false;
  if (FConsolidacao)
    FConsolidacao->ForIn([&](TConsolidationMovement& m) { algumVinculado = algumVinculado || m.PossuiDocumentoVinculado(); });
  if (!algumVinculado) {
    API::Mensagem("A consolidação so pode ser concluida se, pelo menos, um registro estiver selecionado.",
                  TMensagem::TmAdvertencia);
    return;
  }
  cartoes_->setCurrentIndex(2);
}

void TForm_Consolidacao_Bancaria::Voltar() {
  LimpaComponentes();
  AtualizaTotais();
  cartoes_->setCurrentIndex(0);
}

}  // namespace qv::finance
