/*
 * Builds the window that keeps the correction letters of one NF-e, whose code and key the opener
 * leaves in CodigoNFe and ChaveAcessoNFe. AntesDePesquisar narrows the search to that note, and
 * the EVENTO column of the list then decides, through LinhaVinculada, what may be done with the
 * row under the cursor. Texts pass ConfereTexto before the inherited form writes them. The CC-e
 * buttons are disabled while a letter is being typed and enabled again once it is saved or given
 * up.
 */
#include "fiscal/nfe/janelas/Form_Cadastro_CartaCorrecaoNFe.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/registro/CartaCorrecaoNFe.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"

namespace qv::nfe {

using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

constexpr const char* kCondicoes =
    "A Carta Correção eletrônica (CC-e) poderá ser usada para corrigir erros que sejam relacionados com:\n"
    "- CFOP, desde que não altere a natureza da operação;\n"
    "- descrição das mercadorias;\n"
    "- códigos fiscais, desde que não alterem os valores dos impostos;\n"
    "- peso, volume e embalagem, desde que não alterem a quantidade faturada;\n"
    "- data de emissão ou de saída, desde que no mesmo período de apuração do ICMS;\n"
    "- dados do transportador e endereço do destinatário, desde que não por completo;\n"
    "- nome do destinatário, desde que não por completo;\n"
    "- fundamento legal de benefícios fiscais;\n"
    "- dados adicionais, como transportador de redespacho, vendedor ou pedido do cliente.";

}  // namespace

TForm_Cadastro_CartaCorrecaoNFe::TForm_Cadastro_CartaCorrecaoNFe(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_CartaCorrecaoNFe"));
  setWindowTitle(QStringLiteral("Cadastro de Carta de Correção NFe"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TCartaCorrecaoNFe";
  // The registry is asked first because the constructor runs again for each window opened, while
  // the class needs registering once.
  if (!qv::core::TRegistroClasses::Registrada("TCartaCorrecaoNFe"))
    qv::core::TRegistroClasses::Registra<TCartaCorrecaoNFe>("TCartaCorrecaoNFe");
  SetOrdenaGridAposPesquisa(true);
  resize(1024, 640);
  using qv::core::ftDateTime;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // CODIGO and EVENTO are hidden but needed: CODIGO is the key EnviarCCe and ImprimirCCe read the
  // letter by, and EVENTO is what LinhaVinculada tests.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "CODIGO", false},
                                           {"SEQUENCIAEVENTO", ftInteger, 0, "Sequência Evento"},
                                           {"CHAVENFE", ftString, 44, "Chave Acesso NFe"},
                                           {"DATAHORAEVENTO", ftDateTime, 0, "Data Hora Evento"},
                                           {"EVENTO", ftString, 20, "EVENTO", false}});

  auto* pagina = PaginaDados();
  auto* v = new QVBoxLayout(pagina);
  v->addWidget(new QLabel(QStringLiteral("Texto de Correção (1000 Caracteres)")));
  auto* memo = qv::core::gui::EditorLigado<qv::core::gui::DbMemo>("mmCorrecao", cdsDados, "CORRECAO");
  v->addWidget(memo, 1);
  auto* condicoes = new QPlainTextEdit(QString::fromUtf8(kCondicoes));
  condicoes->setObjectName(QStringLiteral("mmCondicoes"));
  condicoes->setReadOnly(true);
  v->addWidget(condicoes, 1);

  // Without a ribbon of this name opcoes_ stays null, which is why the other methods test it
  // before use.
  if (auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"))) {
    opcoes_ = new qv::ui::RibbonGroup(QStringLiteral("Opções CC-e"), faixa);
    opcoes_->setObjectName(QStringLiteral("dxBarOpcoesCCe"));
    auto* enviar = opcoes_->addButton(QStringLiteral("btnEnviarCCe"), QStringLiteral("Enviar CCe"));
    auto* imprimir = opcoes_->addButton(QStringLiteral("btnImprimirCCe"), QStringLiteral("Imprimir CCe"));
    connect(enviar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { EnviarCCe(); }); });
    connect(imprimir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ImprimirCCe(); }); });
    // Inserting at count() - 1 places the group before the layout's last entry: with 4 entries it
    // goes in at index 3 and the old last one moves to 4.
    if (auto* l = qobject_cast<QBoxLayout*>(faixa->layout())) l->insertWidget(l->count() - 1, opcoes_);
  }
}

bool TForm_Cadastro_CartaCorrecaoNFe::OpcoesHabilitadas() const { return opcoes_ && opcoes_->isEnabled(); }

void TForm_Cadastro_CartaCorrecaoNFe::FormShow() {
  TForm_heranca_cadastro_Ribbon::FormShow();
  ExibeAbaPesquisa(false);
  if (opcoes_) opcoes_->setEnabled(true);
}

// The argument is ignored on purpose: whoever asks for the search tab, the inherited form is told
// false.
void TForm_Cadastro_CartaCorrecaoNFe::ExibeAbaPesquisa(bool) { TForm_heranca_cadastro_Ribbon::ExibeAbaPesquisa(false); }

bool TForm_Cadastro_CartaCorrecaoNFe::AntesDePesquisar() {
  // CodigoNFe must be set before the first search; while it is 0 the filter asks for the letters
  // of note 0.
  ObjetoPesquisa->SetFiltro("CODIGONFE", qv::core::tcIgual, Variant(static_cast<std::int64_t>(CodigoNFe)), {}, true);
  return true;
}

void TForm_Cadastro_CartaCorrecaoNFe::AposPesquisar() { Grid()->resizeColumnsToContents(); }

// Looks at the row under the cursor, so callers must place the cursor first. An EVENTO made of
// blanks counts as not linked, and a closed or empty list gives false.
bool TForm_Cadastro_CartaCorrecaoNFe::LinhaVinculada() {
  return cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() &&
         !std::string(qv::text::Apara(cdsPesquisa.FieldByName("EVENTO").AsString())).empty();
}

void TForm_Cadastro_CartaCorrecaoNFe::Novo() {
  // The test is >=, so a list that already holds the maximum refuses one more.
  if (cdsPesquisa.Active() && cdsPesquisa.RecordCount() >= TCartaCorrecaoNFe::kMaximoEventos) {
    API::Mensagem("Somente 20 eventos são permitidos na carta de correção eletrônica.", TmAviso);
    // Novo returns nothing, so throwing is what keeps the inherited inclusion from starting after
    // the warning.
    throw qv::core::SilentAbort();
  }
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) {
    // The cursor goes to the last letter because LinhaVinculada judges the current row, and the
    // last one is what must be sent before another is added.
    cdsPesquisa.Last();
    if (!LinhaVinculada()) {
      API::Mensagem("É preciso gerar o último para incluir um novo evento.", TmAviso);
      throw qv::core::SilentAbort();
    }
  }
  TForm_heranca_cadastro_Ribbon::Novo();
  // The inherited Novo may end without starting an inclusion; the note's code is stamped on the
  // new record only when it did start.
  if (Incluindo) {
    if (opcoes_) opcoes_->setEnabled(false);
    cdsDados.FieldByName("CODIGONFE").SetValue(Variant(static_cast<std::int64_t>(CodigoNFe)));
    if (auto* f = cdsDados.FindField("CHAVENFE")) f->SetValue(Variant(ChaveAcessoNFe));
  }
}

bool TForm_Cadastro_CartaCorrecaoNFe::AntesDeEditar() {
  if (LinhaVinculada()) {
    API::Mensagem("Evento já vinculado a NF-e.Alteração não permitida.", TmAviso);
    return false;
  }
  if (opcoes_) opcoes_->setEnabled(false);
  return true;
}

bool TForm_Cadastro_CartaCorrecaoNFe::Excluir() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return false;
  if (LinhaVinculada()) {
    API::Mensagem("Evento já vinculado a NF-e.Exclusão não permitida.", TmAviso);
    return false;
  }
  // RecNo counts from 1, so the last of 5 letters has RecNo 5, equal to RecordCount. Deleting
  // number 3 would leave a hole in the sequence.
  if (cdsPesquisa.RecNo() != cdsPesquisa.RecordCount()) {
    API::Mensagem("Só é permitido excluir o último registro.", TmAviso);
    return false;
  }
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

bool TForm_Cadastro_CartaCorrecaoNFe::ConfereTexto() {
  // Characters, not bytes: the letter's text is what the authority counts.
  const auto tamanho = QString::fromStdString(cdsDados.FieldByName("CORRECAO").AsString()).size();
  // Both limits are inclusive: 14 characters are refused, 15 and 1000 pass, 1001 are refused.
  // "correção" counts 8 here although it takes 10 bytes in UTF-8.
  if (tamanho < 15) {
    API::Mensagem("O texto da correção deve ter no mínimo 15 caracteres.", TmAviso);
    return false;
  }
  if (tamanho > 1000) {
    API::Mensagem("O texto da correção deve ter no máximo 1000 caracteres.", TmAviso);
    return false;
  }
  return true;
}

// The text is checked before anything is written. If the inherited Incluir throws, the line after
// it is not reached and the CC-e buttons stay disabled, since the letter is still being typed.
void TForm_Cadastro_CartaCorrecaoNFe::Incluir() {
  if (!ConfereTexto()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Incluir();
  if (opcoes_) opcoes_->setEnabled(true);
}

void TForm_Cadastro_CartaCorrecaoNFe::Gravar() {
  if (!ConfereTexto()) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Gravar();
  if (opcoes_) opcoes_->setEnabled(true);
}

void TForm_Cadastro_CartaCorrecaoNFe::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  if (opcoes_) opcoes_->setEnabled(true);
}

void TForm_Cadastro_CartaCorrecaoNFe::EnviarCCe() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (LinhaVinculada()) {
    API::Mensagem("Evento já vinculado a NF-e.Não é possível gerar novamente.", TmAviso);
    return;
  }
  // Relists on each way out from here on, including a failed read or an exception, because the
  // sending may have changed the letter's EVENTO. The guard keeps an error of the search from
  // leaving the destructor, which would end the program. Being declared before the wait window, it
  // runs after that window has closed.
  struct Relista {
    TForm_Cadastro_CartaCorrecaoNFe* w;
    ~Relista() {
      qv::ui::guarded([this] { w->Pesquisar(); });
    }
  } relista{this};
  const qv::ui::EsperaAberta espera("Gerando e enviando carta de correção eletrônica.");
  TCartaCorrecaoNFe carta;
  if (!carta.Read(cdsPesquisa.FieldByName("CODIGO").AsString())) return;
  TNFeUtils(true, false).GerarCartaCorrecao(carta);
}

void TForm_Cadastro_CartaCorrecaoNFe::ImprimirCCe() {
  if (!LinhaVinculada()) {
    API::Mensagem("É preciso gerar carta de correção para pode efetuar a impressão.", TmAviso);
    return;
  }
  TCartaCorrecaoNFe carta;
  // Declared outside the block so that it outlives the wait window, which closes at the end of the
  // block, before the printing starts.
  std::unique_ptr<TNFeUtils> u;
  {
    const qv::ui::EsperaAberta espera("Imprimindo carta de correção eletrônica.");
    if (!carta.Read(cdsPesquisa.FieldByName("CODIGO").AsString())) return;
    u = std::make_unique<TNFeUtils>(true, false);
  }
  u->ImprimeCartaDeCorrecao(carta);
}

}  // namespace qv::nfe
