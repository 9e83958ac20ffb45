/*
 * Checks the XML of an authorised NF-e against a stored note and copies its key, protocol, status
 * letter and text into that record. CarregaArquivo reads the file and has ConfereXmlAtualizacaoNFe
 * judge it; an accepted result waits in lido_ and is shown in read-only boxes until
 * btnAtualizarClick writes it. CodigoNFe must name the record before a file is loaded, and
 * Atualizou tells the outcome once the dialog has closed. A refused file comes back as text for a
 * message, while a missing record raises AppError.
 */
#include "fiscal/nfe/janelas/Form_Input_Atualizar_Xml_Nfe.h"

#include <cctype>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/net/DAOConexao.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/ssl/DFeSSLTypes.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/ProcNFe.h"
#include "fiscal/nfe/envio/AtualizaNfeStatus.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::gui::API;
using enum qv::core::TMensagem;

namespace {

// Shared by the parse checks and by CarregaArquivo, so an unreadable or empty file gets the same
// wording as one that does not parse.
constexpr const char* kInvalido = "Xml inválido. Favor verificar o arquivo!";

// Lets an infNFe Id, which carries the prefix "NFe", compare equal to a bare 44-digit key.
std::string Digitos(const std::string& s) { return qv::text::SoDigitos(s); }

}  // namespace

// The empty answer doubles as the validity test in ConfereXmlAtualizacaoNFe, so adding a code here
// also widens which files are accepted.
std::string StatusDoCStat(int cStat) {
  switch (cStat) {
    case 100: case 150: return "A";
    case 101: case 151: case 155: return "C";
    case 110: case 301: case 302: return "D";
    default: return {};
  }
}

// The checks run in order: parse, key shape, ownership, protocol, signature, schema. The first to
// fail returns its text, and `r` is filled only after the last, so a refusal leaves it blank.
std::string ConfereXmlAtualizacaoNFe(const std::string& texto, std::int64_t codigoNFe, XmlAtualizacaoNFe& r) {
  r = {};
  ::nfe::TMotorNFe componente;
  auto& conf = componente.Configuracoes();
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  // The file is only examined here, so both of the engine's save switches are turned off.
  conf.Geral().Salvar = false;
  conf.Arquivos().Salvar = false;
  auto& notas = componente.NotasFiscais();
  try {
    // Exactly one note is required because the rest of the function looks at notas[0] alone.
    if (!notas.LoadFromString(texto) || notas.Count() != 1) return kInvalido;
  } catch (const std::exception&) {
    return kInvalido;
  }
  auto& nota = notas[0];
  const auto& nfe = nota.NFe();
  // The protocol's key is preferred and the Id is the fallback. A file without a protocol gets
  // past this point but is refused by the nProt test below.
  std::string chave = Digitos(nfe.procNFe().chNFe);
  if (chave.empty()) chave = Digitos(nfe.infNFe.ID);
  // Characters 21 and 22 of the key are the model: a consumer receipt is not an NF-e.
  if (chave.size() != 44 || chave.substr(20, 2) == "65") return kInvalido;

  qv::nfe::TNFe registro;
  if (!registro.Read(std::to_string(codigoNFe))) throw qv::core::AppError("Registro não localizado", std::to_string(codigoNFe));
  const std::string chaveRegistro = Digitos(registro.GetCampo("CHAVEACESSO").AsString());
  // When the record has a key, this comparison alone decides; number, series and issuer are not
  // looked at.
  bool mesma = chaveRegistro == chave;
  if (chaveRegistro.empty()) {
    // A note never answered has no key yet: its number, series and issuer (compared as text, the
    // CNPJ may hold letters) must be the file's.
    auto* dao = qv::core::TDAOConexao::Instancia();
    // Without a connection the CNPJ stays empty, and the match below then fails instead of
    // ignoring the issuer.
    const std::string cnpj = dao ? qv::text::Maiusculas(qv::text::Apara(dao->CampoEmpresa("CNPJ"))) : std::string();
    // Drops punctuation and raises case, so "12.abc.345/01de-35" and "12ABC34501DE35" compare
    // equal.
    auto soCnpj = [](std::string s) {
      std::string r;
      for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c))) r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return r;
    };
    // A blank number or series in the record reads as -1, which matches no real note.
    mesma = registro.GetCampo("NUMERONFE").TryInt64().value_or(-1) == nfe.Ide.nNF &&
            registro.GetCampo("SERIENOTA").TryInt64().value_or(-1) == nfe.Ide.serie &&
            !cnpj.empty() && soCnpj(cnpj) == soCnpj(nfe.Emit.CNPJCPF);
  }
  if (!mesma) return "O XML informado não pertence a esta NF-e: chave, número, série ou emitente diferentes.";
  const int cStat = nfe.procNFe().cStat;
  // Both are needed: a file with a protocol number but an answer code of, say, 204 is refused
  // because that code has no status letter.
  if (nfe.procNFe().nProt.empty() || StatusDoCStat(cStat).empty())
    return "O XML informado não possui protocolo de autorização válido.";
  bool assinada = false;
  try {
    assinada = nota.VerificarAssinatura();
  } catch (const std::exception&) {
    // A check that cannot be completed counts as a signature that does not verify.
    assinada = false;
  }
  if (!assinada) return "A assinatura do XML informado não confere.";
  // Kept as authorised only as the layout's processed schema takes it, as the authority's answer is.
  try {
    ConfereNFeProcessada(componente, nota);
  } catch (const EDFeException& e) {
    return e.what();
  }
  // The text is kept as it was read. Writing it out again from the parsed note could alter what
  // the signature covers.
  r.xml = texto;
  r.chave = chave;
  r.protocolo = nfe.procNFe().nProt;
  r.motivo = nfe.procNFe().xMotivo;
  r.cStat = cStat;
  return {};
}

TForm_Input_Atualizar_Xml_Nfe::TForm_Input_Atualizar_Xml_Nfe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Atualizar_Xml_Nfe"));
  setWindowTitle(QStringLiteral("Atualizar Xml NF-e"));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Dados"));
  auto* f = new QFormLayout(grupo);
  auto campo = [](const char* nome) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
  };
  edCaminho_ = campo("edCaminhoXml");
  auto* procura = new QToolButton;
  procura->setObjectName(QStringLiteral("btnCaminhoXml"));
  procura->setText(QStringLiteral("..."));
  auto* linha = new QHBoxLayout;
  linha->addWidget(edCaminho_, 1);
  linha->addWidget(procura);
  f->addRow(QStringLiteral("Caminho Xml"), linha);
  edChave_ = campo("edChaveAcesso");
  edProtocolo_ = campo("edProtocolo");
  edStatus_ = campo("edStatus");
  f->addRow(QStringLiteral("Chave de Acesso"), edChave_);
  f->addRow(QStringLiteral("Protocolo"), edProtocolo_);
  f->addRow(QStringLiteral("Status"), edStatus_);
  auto* botoes = new QHBoxLayout;
  auto* atualizar = new QPushButton(QStringLiteral("&Atualizar"));
  atualizar->setObjectName(QStringLiteral("btnAtualizar"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addStretch(1);
  botoes->addWidget(atualizar);
  botoes->addWidget(cancelar);
  f->addRow(botoes);
  v->addWidget(grupo);
  connect(procura, &QToolButton::clicked, this, [this] {
    // CarregaArquivo can throw when the record is missing, and an exception must not escape into
    // Qt's event loop.
    qv::ui::guarded([this] {
      const QString arquivo =
          QFileDialog::getOpenFileName(this, QStringLiteral("Atualizar Xml NF-e"), {}, QStringLiteral("Arquivo Xml (*.xml)"));
      if (arquivo.isEmpty()) {
        API::Mensagem("Arquivo não selecionado", TmAviso);
        return;
      }
      CarregaArquivo(arquivo);
    });
  });
  connect(atualizar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnAtualizarClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
  resize(640, 220);
}

// Leaves CodigoNFe alone, so another file can be tried for the same note.
void TForm_Input_Atualizar_Xml_Nfe::Limpa() {
  lido_ = {};
  StatusNFe = 0;
  for (auto* e : {edCaminho_, edChave_, edProtocolo_, edStatus_}) e->clear();
}

void TForm_Input_Atualizar_Xml_Nfe::CarregaArquivo(const QString& caminho) {
  std::string texto;
  {
    // The inner block takes the wait notice down before the checks, which may end in a message
    // box.
    const qv::core::gui::EsperaAberta espera("Obtendo Arquivo xml. ");
    texto = qv::text::LeArquivo(caminho.toStdString()).value_or(std::string());
  }
  // Cleared before the new file is judged: after a refusal nothing of an earlier accepted file is
  // left for "Atualizar" to write.
  Limpa();
  XmlAtualizacaoNFe r;
  const std::string recusa = texto.empty() ? std::string(kInvalido) : ConfereXmlAtualizacaoNFe(texto, CodigoNFe, r);
  if (!recusa.empty()) {
    API::Mensagem(recusa, TmAdvertencia);
    return;
  }
  lido_ = std::move(r);
  StatusNFe = lido_.cStat;
  edCaminho_->setText(caminho);
  edChave_->setText(QString::fromStdString(lido_.chave));
  edProtocolo_->setText(QString::fromStdString(lido_.protocolo));
  edStatus_->setText(QString::fromStdString(lido_.motivo));
}

QString TForm_Input_Atualizar_Xml_Nfe::Chave() const { return edChave_->text(); }

void TForm_Input_Atualizar_Xml_Nfe::btnAtualizarClick() {
  if (edCaminho_->text().trimmed().isEmpty() || lido_.xml.empty()) {
    API::Mensagem("Selecione um arquivo xml para continuar.", TmAdvertencia);
    return;
  }
  {
    const qv::core::gui::EsperaAberta espera("Atualizando NFe");
    // lido_ is emptied before the record is touched. If reading or saving throws, the boxes still
    // show the file, but another click asks for a file again.
    const XmlAtualizacaoNFe lido = std::move(lido_);
    lido_ = {};
    qv::nfe::TNFe nota;
    if (!nota.Read(std::to_string(CodigoNFe))) throw qv::core::AppError("Registro não localizado");
    nota.SetCampo("CHAVEACESSO", qv::core::Variant(lido.chave));
    nota.SetCampo("PROTOCOLO", qv::core::Variant(lido.protocolo));
    // The letter cannot be empty here, since lido_ is filled only with codes that have one; 150,
    // for example, is stored as "A".
    nota.SetCampo("STATUS", qv::core::Variant(StatusDoCStat(lido.cStat)));
    nota.SetCampo("XML", qv::core::Variant(lido.xml));
    // The record's hooks run on the status transition only: a note already authorised moves no
    // stock and makes no titles again.
    nota.Atualiza();
  }
  API::Mensagem("Dados atualizados com sucesso", TmAviso);
  Atualizou = true;
  // The code is zeroed on success and on a confirmed cancel alike, so a caller that needs it
  // afterwards must keep its own copy.
  CodigoNFe = 0;
  accept();
}

void TForm_Input_Atualizar_Xml_Nfe::btnCancelarClick() {
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma)) return;
  CodigoNFe = 0;
  Atualizou = false;
  lido_ = {};
  reject();
}


}  // namespace qv::nfe
