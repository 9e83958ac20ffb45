// The product window's tabs for selling outside the counter: "Tags" (the product's tags from the
// company's register), "Venda Online" (the online-sale texts) and "Imagens" (up to six pictures in
// the cloud storage, shown one at a time; the maker's picture of the barcode when there is none).
// Pictures are uploaded when added; their rows are saved with the product.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cctype>
#include <filesystem>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/TokenEdit.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "core/net/S3.h"
#include "core/net/Sessao.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/ProdutoServico.h"
#include "registers/janelas/AlteracaoProdutoLote.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace {

// Builds three tabs of the product window and ties them to two in-memory datasets, one row of
// online-sale texts and one row per picture. CriaImagens has to run first, because the viewer, the
// tag editor and the buttons used later are created there. A new picture is uploaded, read back
// through its address, kept as bytes in cxImageCollection and then given a row in
// cdsproduto_imagem. Entry i of the collection belongs to row i + 1, and CarregaImagem takes equal
// counts to mean that nothing needs downloading. MostraImagem draws the entry at imagemAtual; a
// deletion empties the collection so that it is read again.
constexpr int kMaximoImagens = 6;

// The files bucket's public address, ending in "/".
std::string PrefixoPublico() {
  std::string prefixo = qv::core::ConfiguracaoRedeAtual().s3UrlPublica;
  // An address without the final slash gets one, so that an object key can be appended directly.
  // An empty setting stays empty, and the key then stands alone.
  if (!prefixo.empty() && prefixo.back() != '/') prefixo += '/';
  return prefixo;
}

// The logged company's CNPJ, digits only: from the session's company row, else read.
std::string CnpjEmpresa() {
  std::string cnpj;
  // The session's row spares a read. The connection, an open dataset, a row and the field must all
  // be there; if one is missing, or the field is blank, cnpj stays empty and the register is read
  // below.
  if (auto* c = qv::core::TDAOConexao::Instancia())
    if (c->cdsEmpresa.Active() && !c->cdsEmpresa.IsEmpty())
      if (const auto* f = c->cdsEmpresa.FindField("CNPJ")) cnpj = f->AsString();
  if (cnpj.empty()) {
    auto empresa = qv::core::TRegistroClasses::CriaOuGenerica("TEmpresa");
    empresa->SetCarregaSubClasses(false);
    empresa->SetFiltro("CODIGO", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()), {}, true);
    if (empresa->Read()) cnpj = empresa->GetCampo("CNPJ").AsString();
  }
  std::string digitos;
  // Punctuation is dropped because the number becomes the first folder of the storage key:
  // "12.345/01" gives "1234501". The cast is needed since isdigit is undefined for negative char
  // values.
  for (char ch : cnpj)
    if (std::isdigit(static_cast<unsigned char>(ch))) digitos += ch;
  return digitos;
}

}  // namespace

// Expects pcDadosProduto to exist already. The datasets get their fields before the widgets, since
// the handlers connected here write to them by field name.
void TForm_Cadastro_Produto::CriaImagens() {
  qv::core::TRegistroClasses::CriaOuGenerica("TProdutoVendaOnline")->CriaCamposCDS(cdsVendaOnline, true);
  // CreateDataSet runs only on a closed dataset, so one that is already open is kept as it is.
  if (!cdsVendaOnline.Active()) cdsVendaOnline.CreateDataSet();
  qv::core::TRegistroClasses::CriaOuGenerica("TProdutoImagem")->CriaCamposCDS(cdsproduto_imagem, true);
  if (!cdsproduto_imagem.Active()) cdsproduto_imagem.CreateDataSet();

  // "Tags": the product's TAG as tokens of the register.
  tsTags = new QWidget;
  tsTags->setObjectName(QStringLiteral("tsTags"));
  auto* vt = new QVBoxLayout(tsTags);
  vt->addWidget(new QLabel(QStringLiteral("Tags do produto"), tsTags));
  tedtTagProduto = new gui::TTokenEdit(tsTags);
  tedtTagProduto->setObjectName(QStringLiteral("tedtTagProduto"));
  vt->addWidget(tedtTagProduto);
  vt->addStretch(1);
  // textEdited fires for the user's typing but not for setText, so CarregaTokensTagsProduto can
  // fill the box without putting the product into edit. The tokens are stored joined by commas,
  // though the box shows them separated by "; ".
  connect(tedtTagProduto, &QLineEdit::textEdited, this, [this] {
    qv::ui::guarded([this] {
      if (!cdsDados.Active() || cdsDados.IsEmpty()) return;
      EditaDados();
      cdsDados.FieldByName("TAG").SetValue(Variant(tedtTagProduto->Tokens().join(u',').toStdString()));
    });
  });

  // "Venda Online": one row of texts.
  tsVendaOnline = new QWidget;
  tsVendaOnline->setObjectName(QStringLiteral("tsVendaOnline"));
  pcDadosProduto->addTab(tsVendaOnline, QStringLiteral("Venda Online"));
  auto* vo = new QVBoxLayout(tsVendaOnline);
  vo->addWidget(new QLabel(QStringLiteral("Descrição"), tsVendaOnline));
  auto* descricao = new QLineEdit(tsVendaOnline);
  descricao->setObjectName(QStringLiteral("edtDescricaoVenda"));
  descricao->setMaxLength(60);
  vo->addWidget(descricao);
  vo->addWidget(new QLabel(QStringLiteral("Descrição Completa"), tsVendaOnline));
  auto* completa = new QPlainTextEdit(tsVendaOnline);
  completa->setObjectName(QStringLiteral("mmDescricaoVendaCompleta"));
  vo->addWidget(completa, 1);
  // Keeps the dataset at a single row: the first text typed appends it and later ones edit it.
  // Typing "Bolo" into an empty dataset appends on "B" and edits the same row for the next three
  // letters. Each change is posted at once, so no edit is left open when the product is saved.
  auto grava = [this](const char* campo, const QString& texto) {
    qv::ui::guarded([&] {
      auto& ds = cdsVendaOnline;
      if (ds.IsEmpty()) {
        ds.Append();
      } else if (!janelas::EmEdicao(ds)) {
        ds.First();
        ds.Edit();
      }
      ds.FieldByName(campo).SetValue(Variant(texto.toStdString()));
      ds.Post();
    });
  };
  // The handlers hold their own copy of grava, because the local one is gone once CriaImagens
  // returns.
  connect(descricao, &QLineEdit::textEdited, this, [grava](const QString& t) { grava("DESCRICAOVENDA", t); });
  // QPlainTextEdit has no signal for user edits alone; textChanged also fires when
  // MostraVendaOnline fills the box. The focus test keeps that fill from being written back as if
  // it had been typed.
  connect(completa, &QPlainTextEdit::textChanged, this, [grava, completa] {
    if (completa->hasFocus()) grava("DESCRICAOVENDACOMPLETA", completa->toPlainText());
  });

  // "Imagens": the viewer, its buttons and the barcode's picture.
  tsImagens = new QWidget;
  tsImagens->setObjectName(QStringLiteral("tsImagens"));
  pcDadosProduto->addTab(tsImagens, QStringLiteral("Imagens"));
  // "Tags", always shown, comes last: Qt 6.4 scrolls a bar whose last tab is hidden past its start,
  // leaving blank before "Gerais" and pushing the later tabs out of reach, as the online pages
  // are hidden for most products.
  pcDadosProduto->addTab(tsTags, QStringLiteral("Tags"));
  auto* vi = new QVBoxLayout(tsImagens);
  auto* botoes = new QHBoxLayout;
  vi->addLayout(botoes);
  auto* adicionar = janelas::Botao(tsImagens, botoes, "btnAddImagemProduto", "Adicionar");
  btnExcluiImagemProduto = janelas::Botao(tsImagens, botoes, "btnExcluiImagemProduto", "Excluir");
  auto* anterior = janelas::Botao(tsImagens, botoes, "btnImagemAnterior", "<");
  auto* proxima = janelas::Botao(tsImagens, botoes, "btnImagemProxima", ">");
  botoes->addStretch(1);
  imgProduto = new QLabel(tsImagens);
  imgProduto->setObjectName(QStringLiteral("imgProduto"));
  imgProduto->setAlignment(Qt::AlignCenter);
  imgProduto->setMinimumSize(320, 240);
  vi->addWidget(imgProduto, 1);
  gbImagemCodigoBarras =
      new QGroupBox(QStringLiteral("Essa será a imagem usada para esse produto, caso você não adicione nenhuma"), tsImagens);
  gbImagemCodigoBarras->setObjectName(QStringLiteral("gbImagemCodigoBarras"));
  auto* vb = new QVBoxLayout(gbImagemCodigoBarras);
  imgCodigoBarras = new QLabel(gbImagemCodigoBarras);
  imgCodigoBarras->setObjectName(QStringLiteral("imgCodigoBarras"));
  imgCodigoBarras->setAlignment(Qt::AlignCenter);
  vb->addWidget(imgCodigoBarras);
  vi->addWidget(gbImagemCodigoBarras, 1);
  // The box stays hidden until CarregaImagem has found a picture for the barcode.
  gbImagemCodigoBarras->setVisible(false);

  connect(adicionar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AdicionaImagemProduto(); }); });
  connect(btnExcluiImagemProduto, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { ExcluiImagemProduto(); }); });
  // No bounds are checked here because MostraImagem clamps the index: "<" on the first picture and
  // ">" on the last one stay where they are.
  connect(anterior, &QPushButton::clicked, this, [this] { MostraImagem(imagemAtual - 1); });
  connect(proxima, &QPushButton::clicked, this, [this] { MostraImagem(imagemAtual + 1); });
  // Pictures are fetched when their tab is opened, not when the product is loaded, which spares
  // downloads for products whose pictures nobody looks at. The signal fires for the other tabs
  // too, hence the test.
  connect(pcDadosProduto, &QTabWidget::currentChanged, this, [this] {
    if (pcDadosProduto->currentWidget() != tsImagens) return;
    qv::ui::guarded([this] {
      janelas::Espera espera("Carregando Imagens");
      CarregaImagem();
    });
  });
  // Comes last because indexOf finds the two pages only after they have been added to the tab
  // control.
  ExibeAbasVendaOnline();
}

void TForm_Cadastro_Produto::ExibeAbasVendaOnline() {
  // A closed or empty product dataset counts as not sold online, so both tabs are then hidden.
  // Hiding keeps the pages and their contents; only the tab's button goes away.
  const bool online = cdsDados.Active() && !cdsDados.IsEmpty() && cdsDados.FieldByName("VENDAONLINE").AsString() == "S";
  for (QWidget* aba : {tsVendaOnline, tsImagens})
    if (aba) pcDadosProduto->setTabVisible(pcDadosProduto->indexOf(aba), online);
}

// Turns the stored text into the box's form: "frio, doce" becomes "frio; doce". Doubled commas add
// no token, and without a product row the box is emptied.
void TForm_Cadastro_Produto::CarregaTokensTagsProduto() {
  tedtTagProduto->SetLista(lote::NomesTags(cdsTags));
  QStringList nomes;
  if (cdsDados.Active() && !cdsDados.IsEmpty())
    for (const auto& n : QString::fromStdString(cdsDados.FieldByName("TAG").AsString()).split(u',', Qt::SkipEmptyParts))
      nomes << n.trimmed();
  tedtTagProduto->setText(nomes.join(QStringLiteral("; ")));
}

void TForm_Cadastro_Produto::MostraVendaOnline() {
  // Reading from a copy leaves the current row and the state of cdsVendaOnline untouched.
  DataSet copia;
  copia.CopyFrom(cdsVendaOnline, true);
  const bool tem = copia.Active() && !copia.IsEmpty();
  if (tem) copia.First();
  // The editors are found by the object names given in CriaImagens. Renaming one there without
  // changing it here would leave its box unfilled, with no error. Without a row both boxes are
  // cleared, so the previous product's texts do not remain.
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtDescricaoVenda")))
    e->setText(tem ? QString::fromStdString(copia.FieldByName("DESCRICAOVENDA").AsString()) : QString());
  if (auto* e = findChild<QPlainTextEdit*>(QStringLiteral("mmDescricaoVendaCompleta")))
    e->setPlainText(tem ? QString::fromStdString(copia.FieldByName("DESCRICAOVENDACOMPLETA").AsString()) : QString());
}

// ---------------------------------------------------------------- pictures

void TForm_Cadastro_Produto::MostraImagem(int indice) {
  const int n = static_cast<int>(cxImageCollection.size());
  // An empty collection has to leave here: the clamp below would get the range 0 to -1, for which
  // std::clamp is undefined.
  if (n == 0) {
    imagemAtual = 0;
    imgProduto->clear();
    return;
  }
  // Any index is accepted and brought into range: with three pictures, 3 becomes 2 and -1 becomes
  // 0.
  imagemAtual = std::clamp(indice, 0, n - 1);
  QPixmap figura;
  figura.loadFromData(cxImageCollection[static_cast<std::size_t>(imagemAtual)]);
  // The picture is fitted to the label, capped at 640 x 480, with its proportions kept. In a 500 x
  // 400 label a 1200 x 600 picture is drawn at 500 x 250.
  imgProduto->setPixmap(figura.scaled(imgProduto->size().boundedTo(QSize(640, 480)), Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation));
}

// Adds a picture to the collection only after its bytes have been fetched and decoded, so
// MostraImagem can count on entries that load. A missing, empty or undecodable file throws
// AppError and leaves the collection unchanged.
void TForm_Cadastro_Produto::LoadImagem(const std::string& url) {
  auto bytes = qv::core::TS3().Buscar(url);
  if (!bytes || bytes->empty()) throw AppError("Imagem não encontrada: " + url);
  // This constructor copies the bytes, so the entry outlives the download buffer.
  const QByteArray dados(bytes->data(), static_cast<qsizetype>(bytes->size()));
  QPixmap figura;
  if (!figura.loadFromData(dados)) throw AppError("Imagem inválida: " + url);
  cxImageCollection.push_back(dados);
}

void TForm_Cadastro_Produto::CarregaImagem() {
  auto& ds = cdsproduto_imagem;
  const int n = ds.RecordCount();
  // Fallback for a product without pictures. When the barcode's picture is found and decodes, its
  // box is shown and "Excluir" is hidden, as there is no row to delete. In the other cases the box
  // is hidden again and the button returns.
  auto padrao = [this] {
    gbImagemCodigoBarras->setVisible(true);
    btnExcluiImagemProduto->setVisible(false);
    imgCodigoBarras->clear();
    std::string figura;
    const std::string barras = cdsDados.Active() && !cdsDados.IsEmpty() ? cdsDados.FieldByName("CODIGOBARRAS").AsString()
                                                                         : std::string();
    if (!barras.empty())
      if (auto r = TProdutoImagemCodBarras().ConsultaImagemPorCodBarras(barras)) figura = *r;
    QPixmap pixmap;
    if (!figura.empty() && pixmap.loadFromData(reinterpret_cast<const uchar*>(figura.data()), static_cast<uint>(figura.size()))) {
      imgCodigoBarras->setPixmap(pixmap.scaled(240, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
      gbImagemCodigoBarras->setVisible(false);
      btnExcluiImagemProduto->setVisible(true);
    }
  };
  // Equal counts are taken as already loaded: three rows and three entries cause no download. Code
  // that swaps rows without changing their number must therefore clear cxImageCollection first.
  if (static_cast<int>(cxImageCollection.size()) == n) {
    if (n == 0) padrao();
    else {
      gbImagemCodigoBarras->setVisible(false);
      btnExcluiImagemProduto->setVisible(true);
    }
    // Drawing again fits the picture to the label's present size and keeps the user's position.
    MostraImagem(imagemAtual);
    return;
  }
  cxImageCollection.clear();
  imagemAtual = 0;
  if (n == 0) {
    padrao();
    MostraImagem(0);
    return;
  }
  gbImagemCodigoBarras->setVisible(false);
  btnExcluiImagemProduto->setVisible(true);
  DataSet copia;
  copia.CopyFrom(ds, true);
  // Shows the first picture when the function ends, even if LoadImagem throws on the way. If the
  // third of three files is missing, the two already read can be viewed while the error goes on to
  // the caller; the counts 2 and 3 then differ, so the next opening tries again.
  struct Mostra {
    TForm_Cadastro_Produto& j;
    ~Mostra() { j.MostraImagem(0); }
  } mostra{*this};
  // The rows are read in order, which is what ties entry i to row i + 1. Walking the copy leaves
  // the real dataset's current row alone.
  for (copia.First(); !copia.Eof(); copia.Next()) LoadImagem(copia.FieldByName("URL").AsString());
}

// Returns the public address of the uploaded file, or an empty text when the upload is refused.
// The key is made of the company's digits, a fixed folder, the hexadecimal characters of a new id
// and the file's extension, so the user's file name does not reach the storage: "foto.final.JPG"
// contributes just ".JPG".
std::string TForm_Cadastro_Produto::EnviarImagemS3(const std::string& arquivo) {
  std::string uid;
  for (char c : qv::core::API::GeraUid())
    if (std::isxdigit(static_cast<unsigned char>(c))) uid += c;
  // The extension keeps its case: the stored name is the file's own.
  const std::string chave =
      CnpjEmpresa() + "/Imagens/Produtos/" + uid + std::filesystem::path(arquivo).extension().string();
  if (!qv::core::TS3().Enviar(std::filesystem::path(arquivo), chave)) return {};
  return PrefixoPublico() + chave;
}

void TForm_Cadastro_Produto::AdicionaImagemProduto(const std::string& arquivo) {
  // The limit is tested before the dialog opens, so the user is not asked for a file that could
  // not be added.
  if (cdsproduto_imagem.RecordCount() >= kMaximoImagens) {
    gui::API::Mensagem("Produto já apresenta o máximo de 6 imagens registradas!", qv::core::TmAdvertencia);
    return;
  }
  // A path given by the caller skips the dialog; an empty one opens it, and cancelling it ends the
  // call with nothing changed.
  std::string caminho = arquivo;
  if (caminho.empty())
    caminho = QFileDialog::getOpenFileName(this, QString(), QString(),
                                           QStringLiteral("Imagens (*.png *.jpg *.jpeg *.PNG *.JPG *.JPEG)"))
                  .toStdString();
  if (caminho.empty()) return;
  janelas::Espera espera("Adicionando Imagem");
  std::string endereco;
  try {
    endereco = EnviarImagemS3(caminho);
    if (endereco.empty()) return;
    // The picture is read back from its public address before the row exists, so a row is never
    // added for a file that cannot be fetched or decoded. Should posting the row fail afterwards,
    // the collection is one ahead, and the differing counts make the next CarregaImagem reload it.
    LoadImagem(endereco);
    cdsproduto_imagem.Append();
    cdsproduto_imagem.FieldByName("URL").SetValue(Variant(endereco));
    cdsproduto_imagem.Post();
  } catch (const std::exception&) {
    // Drops a half-made row, which would otherwise stay open in the dataset.
    if (janelas::EmEdicao(cdsproduto_imagem)) cdsproduto_imagem.Cancel();
    gui::API::Mensagem("Falha ao enviar imagem! Verifique sua conexão ou o formato da imagem", qv::core::TmErro);
    return;
  }
  gbImagemCodigoBarras->setVisible(false);
  btnExcluiImagemProduto->setVisible(true);
  MostraImagem(static_cast<int>(cxImageCollection.size()) - 1);
}

void TForm_Cadastro_Produto::ExcluiImagemProduto() {
  auto& ds = cdsproduto_imagem;
  if (ds.IsEmpty()) return;
  if (!gui::API::Mensagem("Deseja realmente excluir a imagem?", qv::core::TmConfirma)) return;
  janelas::Espera espera("Excluindo Imagem.");
  // imagemAtual counts from 0 and record numbers from 1, so the third picture, index 2, is row 3.
  // The clamp keeps the number within the existing rows.
  ds.SetRecNo(std::clamp(imagemAtual + 1, 1, ds.RecordCount()));
  ds.Delete();
  // The stored file leaves the bucket only when the save deletes its row.
  cxImageCollection.clear();
  imagemAtual = 0;
  // With the collection emptied, any remaining rows make the counts differ and are loaded again;
  // deleting one of three leaves 0 against 2. If the deleted row was the last one, the barcode's
  // picture is looked up instead.
  CarregaImagem();
}

}  // namespace qv::registers
