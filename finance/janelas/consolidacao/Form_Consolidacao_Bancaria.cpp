/*
 * Takes a bank statement through three stacked pages: choose the file, link its lines to account
 * movements, done. CarregaArquivo gets the statement into FConsolidacao and BuildItem makes one
 * row for each entry; the row keeps a reference to its entry and works out what it shows and
 * offers from Situacao. A press on a row comes back through a callback to MarcaConsolidado, which
 * adds or removes the link and refreshes the totals. Because the rows refer into FConsolidacao,
 * they are cleared before it is released.
 */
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
#include "finance/janelas/consolidacao/PaginasConsolidacao.h"
#include "finance/janelas/consolidacao/RecursosConsolidacao.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::finance {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::data::Currency;

// The order of the tests matters. An entry with no candidates is Add whatever its other fields
// hold, and Choose needs at least two candidates with neither a link nor a choice made. Two
// candidates and nothing in consolidated give Choose; once consolidated is set the same entry
// gives Chosen, and with a linked document it gives Linked. A single unlinked candidate falls
// through to Chosen without the user picking it.
TSituacaoMovimento Situacao(const TConsolidationMovement& m) {
  if (m.movement.empty()) return TSituacaoMovimento::Add;
  if (!m.PossuiDocumentoVinculado() && !m.consolidated && m.movement.size() > 1) return TSituacaoMovimento::Choose;
  if (m.PossuiDocumentoVinculado()) return TSituacaoMovimento::Linked;
  return TSituacaoMovimento::Chosen;
}

namespace consolidacao_bancaria_detail {

const QColor kVerde(17, 173, 125);
const QColor kVermelho(255, 0, 0);

}  // namespace consolidacao_bancaria_detail

using namespace consolidacao_bancaria_detail;

// ---------------------------------------------------------------- the statement line's row

class TComponenteListaMovimento : public TLinhaConsolidacao {
 public:
  // The row keeps the entry by reference and does not own it, so the entry must outlive the row.
  // The callback is how a row reaches the window: the row itself knows nothing of sessions or
  // totals.
  TComponenteListaMovimento(TConsolidationMovement& item, std::function<void(TConsolidationMovement&)> marca,
                            QWidget* pai)
      : TLinhaConsolidacao(76, pai), FItem(item), FMarcaConsolidado(std::move(marca)) {
    Rotulo("lblDesc", 0, 0, 0, 2);
    Rotulo("lblTipo", 0, 1, 0);
    Rotulo("lblData", 0, 1, 1);
    Rotulo("lblValor", 0, 2, 0);
    Rotulo("lblAutorizacao", 0, 2, 1);
    Rotulo("lblDescBanco", 1, 0, 0, 2);
    Rotulo("lblTipoBanco", 1, 1, 0);
    Rotulo("lblDataBanco", 1, 1, 1);
    Rotulo("lblValorBanco", 1, 2, 0);
    Rotulo("lblCodCartao", 1, 2, 1);
    Rotulo("lblAutorizacaoBanco", 1, 3, 0, 2);
    imgCheckBox = new QToolButton(this);
    imgCheckBox->setObjectName(QStringLiteral("imgCheckBox"));
    imgCheckBox->setAutoRaise(true);
    imgButtom = new QToolButton(this);
    imgButtom->setObjectName(QStringLiteral("imgButtom"));
    imgButtom->setAutoRaise(true);
    Posiciona(imgCheckBox, imgButtom);

    // The statement's half is written once, here, because nothing in the row changes it. The
    // movement's half depends on the state and is left to AtualizaVisual.
    const TOfxMovement& o = FItem.ofx;
    DefineTexto("lblDesc", QString::fromStdString(o.description));
    DefineTexto("lblTipo", QString::fromStdString(o.type));
    DefineTexto("lblData", QString::fromStdString(o.date));
    DefineTexto("lblAutorizacao", QString::fromStdString(o.authorization));
    MostraValor("lblValor", o.type, o.value);

    QObject::connect(imgCheckBox, &QToolButton::clicked, this, [this] { AlternaConsolidado(); });
    QObject::connect(imgButtom, &QToolButton::clicked, this, [this] {
      // The state is read at the moment of the press, not when the row was built, since linking or
      // choosing changes it. In the Linked and Chosen states this button does nothing.
      qv::ui::guarded([this] {
        if (Situacao(FItem) == TSituacaoMovimento::Choose) SelecionarMovimento();
        else if (Situacao(FItem) == TSituacaoMovimento::Add) AdicionarMovimento();
      });
    });
    // The hover pictures follow the same states as AtualizaVisual, so moving the pointer over a
    // row that has no movement leaves its inactive box as it is.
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

  // A debit reads "R$ -1.234,50" in red; anything else as money.
  void MostraValor(const char* nome, const std::string& tipo, Currency valor) {
    // The match is on the exact text, accent included. The minus is part of the prefix and is not
    // taken from the value, so a debit of 50 reads "R$ -50,00".
    const bool debito = tipo == "Débito";
    DefineTexto(nome, debito ? QStringLiteral("R$ -") + QString::fromStdString(valor.Formata(2)) : Reais(valor),
                debito ? kVermelho : QColor());
  }

  // Rebuilds the changing part of the row from Situacao, so it can be called after any change
  // without knowing what changed. The constructor calls it last, when the labels and buttons it
  // touches exist.
  void AtualizaVisual() {
    const auto s = Situacao(FItem);
    const bool temMovimento = s == TSituacaoMovimento::Linked || s == TSituacaoMovimento::Chosen;
    MostraMetade(1, temMovimento);
    imgCheckBox->setEnabled(temMovimento);
    if (temMovimento) {
      // The movement's texts come from consolidated, which is optional: when it is empty the
      // labels keep what they had, while the box and its tip are still set for the state.
      if (const auto& m = FItem.consolidated) {
        DefineTexto("lblDescBanco", QString::fromStdString(m->description));
        DefineTexto("lblTipoBanco", QString::fromStdString(m->type));
        DefineTexto("lblDataBanco", QString::fromStdString(m->date));
        // The movement's and its account's codes, as their registers show them: never their keys.
        DefineTexto("lblCodCartao", m->code > 0 ? QStringLiteral("Cod: %1").arg(m->code) : QString());
        DefineTexto("lblAutorizacaoBanco", m->accountCode > 0 ? QStringLiteral("Nº Conta: %1 ").arg(m->accountCode) : QString());
        MostraValor("lblValorBanco", m->type, m->value);
      }
      TConsolidacaoBancariaResources::CarregaCheckBox(imgCheckBox, s == TSituacaoMovimento::Linked, false);
      // The box is a picture: its name says what a press does, for the tip and for a screen reader.
      const QString acao = s == TSituacaoMovimento::Linked ? QStringLiteral("Desfazer a conciliação")
                                                           : QStringLiteral("Conciliar com o movimento");
      imgCheckBox->setToolTip(acao);
      imgCheckBox->setAccessibleName(acao);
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
    // Stands outside the guarded call so that it also runs after a refusal, drawing the row from
    // what the entry holds then.
    AtualizaVisual();
  }

  void SelecionarMovimento() {
    TSelecionaContaMovimento::ShowForm(FItem, [this](std::int64_t codigo) {
      // The chosen movement goes into the entry first, because the callback is handed nothing but
      // the entry and has to find the movement there.
      FItem.VinculaMovimento(codigo);
      qv::ui::guarded([this] { FMarcaConsolidado(FItem); });
      AtualizaVisual();
    });
  }

  void AdicionarMovimento() {
    TAdicionaContaMovimento::ShowForm(FItem, [this](const TContaMovimento& novo) {
      // Same order as in SelecionarMovimento, but the entry is given the new movement itself and
      // not a code to look up among its candidates.
      FItem.VinculaMovimento(&novo);
      qv::ui::guarded([this] { FMarcaConsolidado(FItem); });
      AtualizaVisual();
    });
  }

  // Refers into the statement held by the window's FConsolidacao; a row must not be used after
  // that is reset.
  TConsolidationMovement& FItem;
  QToolButton* imgCheckBox = nullptr;
  QToolButton* imgButtom = nullptr;

 private:
  std::function<void(TConsolidationMovement&)> FMarcaConsolidado;
};

// ---------------------------------------------------------------- the window

TForm_Consolidacao_Bancaria::TForm_Consolidacao_Bancaria(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Consolidacao_Bancaria"));
  setWindowTitle(QStringLiteral("Consolidação Bancária"));
  // Qt deletes the window when it is closed, so it has to be created with new, and a pointer kept
  // to it is no longer valid after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(980, 600);
  auto* raiz = new QVBoxLayout(this);
  cartoes_ = new QStackedWidget(this);
  raiz->addWidget(cartoes_);

  const QString titulo = QStringLiteral("Consolidação bancária");
  auto card1 = NovaPagina("CardEnviaCSV");
  auto* imgEnviarOfx = PaginaDeArquivo(
      card1, titulo, QStringLiteral("Passo 1 de 3"),
      QStringLiteral("Clique no botão abaixo para carregar o arquivo de extrato da sua conta bancária"), "imgEnviarOfx",
      QStringLiteral("ofx"), QStringLiteral("(Os documentos devem ser do tipo .ofx)"));
  // The order of the addWidget calls fixes the page numbers used elsewhere: 0 for the file, 1 for
  // the rows, 2 for the end. A page put in between would shift Passo and every setCurrentIndex.
  cartoes_->addWidget(card1.pagina);

  auto card2 = NovaPagina("CardConsigned");
  auto* btnVoltar2 = FiguraPagina("btnVoltar2", QStringLiteral("Voltar"), QStyle::SP_ArrowBack, card2.pagina, 24);
  auto* btnFinalizar =
      BotaoImagem("btnFinalizar", QStringLiteral("finalizar"), QStringLiteral("Finalizar"), card2.pagina);
  TopoPagina(card2, btnVoltar2, titulo, QStringLiteral("Passo 2 de 3"), btnFinalizar);
  // The first name goes with the left total and the second with the right one; AtualizaTotais
  // writes the statement's total on the left and the marked total on the right.
  lista_ = MontaListaDeLinhas(card2.layout, card2.pagina, "lblTotalConciliar", "lblTotalMarcado");
  cartoes_->addWidget(card2.pagina);

  auto card4p = NovaPagina("Card4");
  auto* card4 = card4p.pagina;
  auto* l4 = card4p.layout;
  l4->addLayout(CabecalhoPagina(card4, titulo, QStringLiteral("Concluída")));
  l4->addStretch();
  auto* imgFinalizacao = FiguraPagina("imgFinalizacao",
                                      QStringLiteral("Movimentos de conta foram atualizados com sucesso. Clique "
                                                     "aqui para retornar à tela de início"),
                                      QStyle::SP_DialogYesButton, card4, 48);
  l4->addWidget(imgFinalizacao, 0, Qt::AlignHCenter);
  l4->addStretch();
  cartoes_->addWidget(card4);

  // The two steps that can fail run inside guarded, since an exception must not travel through
  // Qt's event loop.
  connect(imgEnviarOfx, &QAbstractButton::clicked, this, [this] { qv::ui::guarded([this] { UpdateOfxFile(); }); });
  connect(btnVoltar2, &QToolButton::clicked, this, [this] { Voltar(); });
  connect(btnFinalizar, &QAbstractButton::clicked, this, [this] { qv::ui::guarded([this] { Finalizar(); }); });
  connect(imgFinalizacao, &QToolButton::clicked, this, [this] { Voltar(); });
  cartoes_->setCurrentIndex(0);
}

TForm_Consolidacao_Bancaria::~TForm_Consolidacao_Bancaria() = default;

int TForm_Consolidacao_Bancaria::Passo() const { return cartoes_->currentIndex() + 1; }

// The at call throws std::out_of_range on a bad index; a negative i becomes a huge unsigned number
// and is refused the same way.
TLinhaConsolidacao* TForm_Consolidacao_Bancaria::Linha(int i) const { return componentes_.at(static_cast<std::size_t>(i)); }

TSituacaoMovimento TForm_Consolidacao_Bancaria::SituacaoLinha(int i) const {
  return Situacao(componentes_.at(static_cast<std::size_t>(i))->FItem);
}

QString TForm_Consolidacao_Bancaria::TextoTotalConciliar() const { return lista_.totalEsquerda->text(); }
QString TForm_Consolidacao_Bancaria::TextoTotalMarcado() const { return lista_.totalDireita->text(); }
QColor TForm_Consolidacao_Bancaria::CorTotalMarcado() const {
  return lista_.totalDireita->palette().color(QPalette::WindowText);
}

// The rows go first, then the plain pointers to them, and the statement last, because each row
// holds a reference into it.
void TForm_Consolidacao_Bancaria::LimpaComponentes() {
  lista_.Limpa();
  componentes_.clear();
  FConsolidacao.reset();
}

void TForm_Consolidacao_Bancaria::UpdateOfxFile() {
  // The old statement is dropped before a file is asked for, so cancelling the dialog leaves the
  // list empty.
  LimpaComponentes();
  lista_.Conclui();
  // When EscolheArquivo is set it takes the place of the dialog; an empty answer means cancelled
  // in both cases.
  const QString arquivo = EscolheArquivo ? EscolheArquivo()
                                         : QFileDialog::getOpenFileName(this, QStringLiteral("Abrir extrato bancário"),
                                                                        QString(), QStringLiteral(".ofx (*.ofx)"));
  if (arquivo.isEmpty()) return;
  CarregaArquivo(arquivo.toStdString());
}

void TForm_Consolidacao_Bancaria::CarregaArquivo(const std::string& caminho) {
  // Repeated here because this method is public and can be called without UpdateOfxFile; otherwise
  // new rows would join the old ones.
  LimpaComponentes();
  {
    // The rows go into the hidden list and show at once, however the upload ends.
    struct AoFim {
      ListaDeLinhas& l;
      ~AoFim() { l.Conclui(); }
    } aoFim{lista_};
    // Declared after aoFim, so it is destroyed before it: the waiting notice closes first and the
    // list is concluded after.
    qv::ui::EsperaAberta espera("Buscando Movimentações...");
    FConsolidacao = sessao_ ? TConsolidacaoBancariaProcessaOfx::Execute(caminho, *sessao_)
                            : TConsolidacaoBancariaProcessaOfx::Execute(caminho);
    // With no statement there is nothing to list, so the page does not change; aoFim still
    // concludes the list.
    if (!FConsolidacao) return;
    // Comes before the rows are built, because they copy code and accountCode into their labels on
    // construction and would not pick up a later change by themselves.
    FConsolidacao->LeCodigos();
    FConsolidacao->ForIn([this](TConsolidationMovement& m) { BuildItem(m); });
  }
  AtualizaTotais();
  cartoes_->setCurrentIndex(1);
}

void TForm_Consolidacao_Bancaria::BuildItem(TConsolidationMovement& m) {
  // The row is made without a parent and handed to lista_. The pointer in componentes_ is a second
  // one, kept in the same order so that Linha and SituacaoLinha can find a row by its number.
  auto* linha =
      new TComponenteListaMovimento(m, [this](TConsolidationMovement& e) { MarcaConsolidado(e); }, nullptr);
  lista_.Adiciona(linha);
  componentes_.push_back(linha);
}

// One method serves both directions: an entry with a linked document loses it, any other gains
// one. If Execute throws, aoFim refreshes the totals while the exception is on its way to the
// row's guarded call.
void TForm_Consolidacao_Bancaria::MarcaConsolidado(TConsolidationMovement& m) {
  // The totals follow what the server holds, also when it refused.
  struct AoFim {
    TForm_Consolidacao_Bancaria* j;
    ~AoFim() { j->AtualizaTotais(); }
  } aoFim{this};
  if (m.PossuiDocumentoVinculado()) {
    // Without a session set through UsaSessao the overload that takes the entry alone is used.
    if (sessao_) TRemoveDocumento::Execute(&m, *sessao_);
    else TRemoveDocumento::Execute(&m);
  } else {
    if (sessao_) TAdicionaDocumento::Execute(&m, *sessao_);
    else TAdicionaDocumento::Execute(&m);
  }
}

void TForm_Consolidacao_Bancaria::AtualizaTotais() {
  // With no statement loaded both totals are zero, which is how Voltar clears the labels.
  const Currency total = FConsolidacao ? FConsolidacao->Total() : Currency();
  const Currency marcado = FConsolidacao ? FConsolidacao->Consolidado() : Currency();
  auto mostra = [](QLabel* l, const QString& rotulo, Currency v) {
    l->setText(rotulo + Reais(v));
    QPalette p = l->palette();
    // Only amounts below zero turn red; zero counts as green. CorTotalMarcado reads the colour
    // back from this same palette role.
    p.setColor(QPalette::WindowText, v < 0 ? kVermelho : kVerde);
    l->setPalette(p);
  };
  mostra(lista_.totalEsquerda, QStringLiteral("Total a Conciliar: "), total);
  mostra(lista_.totalDireita, QStringLiteral("Total Marcado: "), marcado);
  update();
}

void TForm_Consolidacao_Bancaria::Finalizar() {
  // Linked credits and debits may cancel out: one linked line is enough to finish.
  bool algumVinculado = false;
  // ForIn visits each entry, so the flag is carried along: unlinked, linked, unlinked gives false,
  // true, true. Testing the marked total instead would turn away a credit of 100 linked together
  // with a debit of 100.
  if (FConsolidacao)
    FConsolidacao->ForIn([&](TConsolidationMovement& m) { algumVinculado = algumVinculado || m.PossuiDocumentoVinculado(); });
  if (!algumVinculado) {
    API::Mensagem("A consolidação só pode ser concluída se, pelo menos, um registro estiver selecionado.",
                  TMensagem::TmAdvertencia);
    return;
  }
  // Nothing is sent at this point, since each link was already made by MarcaConsolidado when its
  // row was pressed.
  cartoes_->setCurrentIndex(2);
}

// Serves both the arrow of the second page and the figure of the last. The totals are refreshed
// after the statement is released, so they go back to zero.
void TForm_Consolidacao_Bancaria::Voltar() {
  LimpaComponentes();
  lista_.Conclui();
  AtualizaTotais();
  cartoes_->setCurrentIndex(0);
}

}  // namespace qv::finance
