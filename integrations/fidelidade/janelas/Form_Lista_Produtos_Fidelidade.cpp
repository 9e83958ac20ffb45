/*
 * Shows the two product lists of the loyalty service, lets rows be removed, and adds or reprices
 * products through a modal dialog. Both lists share one code path: a TListaFidelidade value picks
 * the texts, the rows, the grid and the service call, so a change made for one list usually
 * reaches the other. The list window keeps the rows it last read beside the grid that displays
 * them, and a click is resolved through the row's index in both. The dialog first settles on a
 * product, then reads its current points, and only then can confirm a value to the service.
 */
#include "integrations/fidelidade/janelas/Form_Lista_Produtos_Fidelidade.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/Pesquisa.h"
#include "integrations/fidelidade/janelas/UtilJanelasFidelidade.h"

namespace qv::fidelidade {

namespace {

using cliente::TFidelizacaoClienteService;

// What tells one list from the other, in its window page and its dialog.
struct TTipoLista {
  // Object name of the page, and also the prefix of its buttons' names: "tabPontuam" gives
  // "tabPontuamAdicionar" and "tabPontuamVoltar".
  const char* pagina;
  const char* grade;
  const char* titulo;
  const char* colunaBarras;
  const char* colunaPontos;
  // Object name given to the dialog in this kind, while caption is its window title and cabecalho
  // the heading inside it.
  const char* dialogo;
  const char* caption;
  const char* cabecalho;
  // Warning line used when the value entered is below 1; tituloAviso is the title of the box that
  // shows it.
  const char* regra;
  const char* tituloAviso;
};

// The strings are matched to the fields by position, so a field added or moved in TTipoLista must
// be added or moved in both constants.
constexpr TTipoLista kPontuam{"tabPontuam", "grdPontuam", "Produtos que pontuam", "Código de barras", "Pontos",
                              "Form_Cadastro_Produto_Pontua_Fidelidade", "Cadastro Produto Pontuável",
                              "Inserir Produto Pontuável", "O valor informado deve ser maior que 0!",
                              "Cadastro Produto Pontuável"};
constexpr TTipoLista kResgataveis{"tabResgataveis", "grdResgataveis", "Produtos Disponíveis Para Resgate",
                                  "Cód. Barras", "Valor em pontos", "Form_Cadastro_Produtos_Fidelidade",
                                  "Cadastro Produto Resgatável", "Inserir Produto Resgatável",
                                  "Valor de pontos deve ser maior que 0!", "Cadastro Produto Resgatável"};

// The reference stays valid for the whole run, since both constants have static storage; callers
// may hold it freely.
const TTipoLista& Tipo(TListaFidelidade l) { return l == TListaFidelidade::Pontuam ? kPontuam : kResgataveis; }

// Index of the last, untitled column of the six given to Grade. The fill and the click handler
// both use it, so it has to follow any change in the column list.
constexpr int kColunaRemove = 5;

// The two lists keep their points in different fields of the same record; reading them through
// here keeps the grid and the dialog on the right one.
double PontosDe(TListaFidelidade l, const cliente::TProdutos& p) {
  return l == TListaFidelidade::Pontuam ? static_cast<double>(p.generatePoints) : p.pointsWithdraw;
}

// The list's first page: the service answers at most 200 rows a page.
std::vector<cliente::TProdutos> Le(TListaFidelidade l, long long produto) {
  // CarregaProdutos passes 0 as the product to list without choosing one, while the dialog passes
  // the chosen product's key. Errors are not caught here; they travel up to the Guarda of the
  // caller.
  const auto s = TFidelizacaoClienteService::New();
  return (l == TListaFidelidade::Pontuam ? s.productList(1, produto) : s.findProductWithdraw(1, produto)).data;
}



}  // namespace

// Builds three stacked pages whose positions matter: the menu is added first (0), then the loop
// adds the earning products (1) and the redeemable ones (2). The buttons switch by these numbers,
// so the order of the addWidget calls and of the loop's list must stay as it is.
TForm_Lista_Produtos_Fidelidade::TForm_Lista_Produtos_Fidelidade(QWidget* dono) : QDialog(dono) {
  setObjectName("Form_Lista_Produtos_Fidelidade");
  setWindowTitle(QString::fromUtf8("Produtos Elegíveis para Fidelidade"));
  resize(960, 560);
  paginas_ = new QStackedWidget(this);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(paginas_);

  const auto [menu, barraMenu, l] = Pagina(paginas_, "tabMenu", "Produtos Elegíveis para Fidelidade");
  {
    l->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto* pontuam = Botao(menu, "btnProdutosPontuam", "Produtos que pontuam");
    auto* resgate = Botao(menu, "btnProdutosResgate", "Produtos disponíveis para resgate");
    for (auto* b : {pontuam, resgate}) {
      b->setMinimumSize(260, 80);
      botoes->addWidget(b);
    }
    botoes->addStretch(1);
    l->addLayout(botoes);
    l->addStretch(2);
    connect(pontuam, &QPushButton::clicked, this, [this] {
      Guarda([&] {
        // The list is read before the page changes, so if the reading throws, the switch is
        // skipped and the menu stays in view.
        CarregaProdutos(TListaFidelidade::Pontuam);
        paginas_->setCurrentIndex(1);
      });
    });
    connect(resgate, &QPushButton::clicked, this, [this] {
      Guarda([&] {
        CarregaProdutos(TListaFidelidade::Resgataveis);
        paginas_->setCurrentIndex(2);
      });
    });
  }
  paginas_->addWidget(menu);

  for (auto lista : {TListaFidelidade::Pontuam, TListaFidelidade::Resgataveis}) {
    const auto& t = Tipo(lista);
    const auto [pagina, barra, l] = Pagina(paginas_, t.pagina, t.titulo);
    auto* adicionar = Botao(pagina, QString::fromLatin1(t.pagina) + "Adicionar", "Adicionar produto");
    auto* voltar = Botao(pagina, QString::fromLatin1(t.pagina) + "Voltar", "Voltar");
    barra->addWidget(adicionar);
    barra->addWidget(voltar);
    auto* grade = Grade(pagina, t.grade, {"Cód.", "Descrição", t.colunaBarras, "Referência", t.colunaPontos, ""}, 1);
    l->addWidget(grade, 1);
    (lista == TListaFidelidade::Pontuam ? grdPontuam_ : grdResgataveis_) = grade;
    // lista is captured by value because the loop variable is gone by the time a button is
    // clicked.
    connect(adicionar, &QPushButton::clicked, this, [this, lista] { Adiciona(lista); });
    connect(voltar, &QPushButton::clicked, this, [this] { paginas_->setCurrentIndex(0); });
    connect(grade, &QTableWidget::cellClicked, this, [this, lista](int linha, int coluna) {
      // The rows are looked up at click time, as each reload replaces them. Clicks outside the
      // remove column do nothing, and the range check keeps an index without a stored row from
      // being used.
      const auto& rows = lista == TListaFidelidade::Pontuam ? pontuam_ : resgataveis_;
      if (coluna != kColunaRemove || linha < 0 || linha >= static_cast<int>(rows.size())) return;
      // The key is copied out first, because a successful removal reloads the list and replaces
      // the row it came from.
      const long long id = rows[static_cast<std::size_t>(linha)].productId;
      Guarda([&] { RemoveProduto(lista, id); });
    });
    paginas_->addWidget(pagina);
  }
}

void TForm_Lista_Produtos_Fidelidade::CarregaProdutos(TListaFidelidade lista) {
  // Reading into a local first means that a failed read leaves both the stored rows and the grid
  // as they were, still matching index by index. The click handler depends on that match.
  auto lidos = Le(lista, 0);
  auto& rows = lista == TListaFidelidade::Pontuam ? pontuam_ : resgataveis_;
  auto* grade = lista == TListaFidelidade::Pontuam ? grdPontuam_ : grdResgataveis_;
  rows = std::move(lidos);
  grade->setRowCount(static_cast<int>(rows.size()));
  const QIcon remove = style()->standardIcon(QStyle::SP_DialogDiscardButton);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const auto& p = rows[static_cast<std::size_t>(i)];
    Celula(grade, i, 0, QString::number(p.productCode), Qt::AlignRight);
    Celula(grade, i, 1, QString::fromStdString(p.productName));
    Celula(grade, i, 2, QString::fromStdString(p.barCode));
    Celula(grade, i, 3, QString::fromStdString(p.reference));
    Celula(grade, i, 4, Pontos(PontosDe(lista, p), false), Qt::AlignRight);
    // The grid takes ownership of the item in setItem and deletes it when it is replaced or its
    // row goes.
    auto* icone = new QTableWidgetItem(remove, {});
    icone->setToolTip(QString::fromUtf8("Remover da lista"));
    grade->setItem(i, kColunaRemove, icone);
  }
}

// Reloads only when the service reports the removal as done; otherwise the grid keeps showing the
// product. The reload reads the service again instead of deleting the single row, so the grid also
// picks up other changes.
void TForm_Lista_Produtos_Fidelidade::RemoveProduto(TListaFidelidade lista, long long productId) {
  const auto s = TFidelizacaoClienteService::New();
  const bool removido =
      lista == TListaFidelidade::Pontuam ? s.removeProductList(productId) : s.removeProductWithdraw(productId);
  if (removido) CarregaProdutos(lista);
}

void TForm_Lista_Produtos_Fidelidade::Adiciona(TListaFidelidade lista) {
  // The kind of dialog is fixed by its class, each of which passes its own list to the common base
  // constructor.
  std::unique_ptr<QDialog> d;
  if (lista == TListaFidelidade::Pontuam)
    d = std::make_unique<TForm_Cadastro_Produto_Pontua_Fidelidade>(this);
  else
    d = std::make_unique<TForm_Cadastro_Produtos_Fidelidade>(this);
  d->exec();
  d.reset();
  // Reloads whatever way the dialog was closed, so the result of exec is not needed. The guard
  // covers only this reading, since the dialog guards its own calls.
  Guarda([&] { CarregaProdutos(lista); });
}

// Both kinds of dialog are built here and differ only in the texts from Tipo and in lista_, which
// later chooses the service calls.
TForm_Produto_Fidelidade::TForm_Produto_Fidelidade(QWidget* dono, TListaFidelidade lista)
    : QDialog(dono), lista_(lista) {
  const auto& t = Tipo(lista);
  setObjectName(t.dialogo);
  setWindowTitle(QString::fromUtf8(t.caption));
  resize(520, 260);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(Titulo(this, t.cabecalho));

  auto* form = new QFormLayout;
  auto* linha = new QHBoxLayout;
  edtCodProduto_ = new QLineEdit(this);
  edtCodProduto_->setObjectName("edtCodProduto");
  edtCodProduto_->setMaximumWidth(110);
  // Accepts up to twelve digits, and also an empty field, which is how the user clears the
  // product.
  edtCodProduto_->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,12})"), edtCodProduto_));
  auto* btnPesquisa = new QToolButton(this);
  btnPesquisa->setObjectName("btnPesquisaProduto");
  btnPesquisa->setText("...");
  btnPesquisa->setToolTip(QString::fromUtf8("Pesquisar produto"));
  edtDescricao_ = new QLineEdit(this);
  edtDescricao_->setObjectName("edtDescricaoProduto");
  edtDescricao_->setReadOnly(true);
  edtDescricao_->setFocusPolicy(Qt::NoFocus);
  linha->addWidget(edtCodProduto_);
  linha->addWidget(btnPesquisa);
  linha->addWidget(edtDescricao_, 1);
  form->addRow(QString::fromUtf8("Produto"), linha);

  edtValor_ = new QLineEdit(QStringLiteral("0"), this);
  edtValor_->setObjectName("edtValor");
  edtValor_->setMaxLength(6);
  edtValor_->setMaximumWidth(110);
  // Up to six digits and no sign, so the highest value is 999999. Zero can be typed and is turned
  // down only in Confirma.
  edtValor_->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{1,6})"), edtValor_));
  form->addRow(QString::fromUtf8("Valor"), edtValor_);
  raiz->addLayout(form);

  auto* rodape = new QHBoxLayout;
  lblJaCadastrado_ = new QLabel(QString::fromUtf8("Produto já cadastrado"), this);
  lblJaCadastrado_->setObjectName("lblJaCadastrado");
  lblJaCadastrado_->setStyleSheet("color: rgb(62, 109, 181); font-weight: bold;");
  lblAtual_ = new QLabel(this);
  lblAtual_->setObjectName("lblAtual");
  lblJaCadastrado_->setVisible(false);
  lblAtual_->setVisible(false);
  auto* confirmar = Botao(this, "btnConfirmar", "Confirmar");
  rodape->addWidget(lblJaCadastrado_);
  rodape->addWidget(lblAtual_);
  rodape->addStretch(1);
  rodape->addWidget(confirmar);
  raiz->addStretch(1);
  raiz->addLayout(rodape);

  // An emptied code drops the chosen product, while any other text is searched as a code. The
  // button always opens the look-up instead, ignoring what is typed.
  qv::core::gui::AoInformarCodigo(edtCodProduto_, [this] {
    if (edtCodProduto_->text().trimmed().isEmpty())
      SemProduto();
    else
      Guarda([&] { PesquisaProduto(edtCodProduto_->text(), false); });
  });
  connect(btnPesquisa, &QToolButton::clicked, this, [this] { Guarda([&] { PesquisaProduto({}, true); }); });
  connect(edtValor_, &QLineEdit::editingFinished, this, [this] {
    if (edtValor_->text().isEmpty()) edtValor_->setText(QStringLiteral("0"));
  });
  connect(confirmar, &QPushButton::clicked, this, [this] { Guarda([&] { Confirma(); }); });
  qv::core::gui::EnterComoTab(this);
}

// Returns the dialog to having no product, which Confirma then refuses. The points value already
// typed is left alone.
void TForm_Produto_Fidelidade::SemProduto() {
  produto_ = 0;
  atuais_ = 0;
  edtCodProduto_->clear();
  edtDescricao_->clear();
  lblJaCadastrado_->setVisible(false);
  lblAtual_->setVisible(false);
}

// Finds a product by exact code, or through the look-up window when the button was used or the
// code matched nothing. The user works with CODIGOEXTERNO, but the service is given CODIGO: typing
// 25 may find the row whose CODIGO is 7, so the field shows 25 and produto_ holds 7.
void TForm_Produto_Fidelidade::PesquisaProduto(const QString& texto, bool porBotao) {
  std::unique_ptr<qv::core::TClasseBase> produto = std::make_unique<qv::core::TClasseBase>("TProduto");
  // A result counts only if it exists and has a positive CODIGO, so a null pointer and an empty
  // record are both treated as not found.
  auto achado = [](const std::unique_ptr<qv::core::TClasseBase>& p) {
    return p && p->GetCampo("CODIGO").TryInt64().value_or(0) > 0;
  };
  bool lido = false;
  if (!porBotao) {
    bool ok = false;
    const qint64 codigo = texto.trimmed().toLongLong(&ok);
    if (ok && codigo > 0) {
      produto->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, qv::data::Variant(static_cast<std::int64_t>(codigo)));
      lido = produto->Read() && achado(produto);
    }
    // Without this the look-up would receive an object still filtered by the code that has just
    // failed.
    if (!lido) produto->LimpaFiltro();
  }
  // Ownership passes to the look-up and comes back as its result, which may be null; hence achado
  // is asked again below.
  if (!lido) produto = qv::core::gui::TPesquisa::PesquisaClasse(std::move(produto));
  if (!achado(produto)) return;  // nothing chosen: the dialog stays as it was
  produto_ = produto->GetCampo("CODIGO").TryInt64().value_or(0);
  edtCodProduto_->setText(QString::fromStdString(produto->GetCampo("CODIGOEXTERNO").AsString()));
  edtDescricao_->setText(QString::fromStdString(produto->GetCampo("DESCRICAO").AsString()));
  // Comes last because it searches the list for the key just stored in produto_.
  MostraPontosAtuais();
}

// Reads the product's standing in the list. Starting from 0 makes a product that is absent come
// out as not listed, and comparing keys ignores any other product in the answer. Points are
// rounded to whole numbers, so 149.6 is shown as 150.
void TForm_Produto_Fidelidade::MostraPontosAtuais() {
  atuais_ = 0;
  for (const auto& p : Le(lista_, produto_))
    if (p.productId == produto_) atuais_ = std::llround(PontosDe(lista_, p));
  const bool listado = atuais_ >= 1;
  lblJaCadastrado_->setVisible(listado);
  lblAtual_->setVisible(listado);
  lblAtual_->setText(QString::fromUtf8("Atual: ") + QString::number(atuais_) + " pts");
}

void TForm_Produto_Fidelidade::Confirma() {
  const auto& t = Tipo(lista_);
  // Empty text converts to 0 and is therefore caught by the check for values below 1.
  const long long valor = edtValor_->text().trimmed().toLongLong();
  std::string erros;
  if (produto_ == 0) erros = "Produto não informado!";
  // Both problems are reported in one box, one per line: with no product and a value of 0, the
  // rule follows "Produto não informado!" on a second line.
  if (valor < 1) erros += (erros.empty() ? "" : "\n") + std::string(t.regra);
  if (!erros.empty()) {
    qv::core::gui::API::CaixaMensagem(erros, t.tituloAviso, {"OK"}, qv::core::TMensagem::TmAdvertencia);
    return;
  }
  // Asks only when a listed product would get a different value. With 50 points now, 80 asks
  // first, while 50 goes straight on; so does any value for a product not yet listed. Answering no
  // leaves the dialog open with its contents.
  if (valor != atuais_ && atuais_ != 0 &&
      !qv::core::gui::API::Mensagem("Produto já está cadastrado! Você deseja alterar seu valor?",
                                    qv::core::TMensagem::TmConfirma))
    return;
  const auto s = TFidelizacaoClienteService::New();
  // The same service call serves for a new product and for a changed value.
  if (lista_ == TListaFidelidade::Pontuam)
    s.addProductList(produto_, valor);
  else
    s.addProductWithdraw(produto_, valor);
  // Reached only if the service call did not throw, so after a failure the dialog stays open with
  // the entry intact.
  accept();
}

}  // namespace qv::fidelidade
