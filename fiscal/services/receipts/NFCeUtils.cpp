/*
 * Loads the stored XML of an NFC-e into an NF-e engine and prints it, mails it with its DANFCe
 * PDF, or mails several XML files in one message. Construction joins engine, printout and adapter
 * and configures them from the logged company, so the company has to be logged first. The print
 * and both mail operations share the engine's note list: they clear it, fill it through Carrega,
 * and a local guard empties it at the end. The message text comes from the record's fields, while
 * attachments and file names come from the loaded XML.
 */
#include "fiscal/services/receipts/NFCeUtils.h"

#include <filesystem>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/net/Email.h"
#include "core/net/Sessao.h"
#include "engines/nfe/NFeWebServicesMotorNFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/MotorNFe.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "engines/printouts/NFeDANFCePdf.h"
#include "engines/printouts/NFeDANFEAdapter.h"
#include "fiscal/services/receipts/RecibosEmail.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::servicos {

namespace fs = std::filesystem;
using qv::core::AppError;

namespace {

constexpr const char* kNomeNFCe = "Nota Fiscal Consumidor Eletrônica";

// The note list is emptied on every way out.
struct Esvazia {
  ::nfe::TNotasFiscais& notas;
  // The guard keeps a reference, so the engine owning the list must outlive it; it is used as a
  // local of methods whose object owns that engine.
  ~Esvazia() { notas.Clear(); }
};

// File paths below are plain concatenations and need the slash: "XML" becomes "XML/", "XML/" stays
// as it is, and an empty folder stays empty instead of turning into the root.
std::string ComBarra(std::string pasta) {
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  return pasta;
}

// A CODIGO that does not convert gives 0 rather than an error; Carrega's result then decides what
// happens.
std::int64_t Codigo(const qv::core::TClasseBase& n) { return n.GetCampo("CODIGO").TryInt64().value_or(0); }

}  // namespace

TNFCeUtils::TNFCeUtils(bool pVerificaCertificado)
    : FNfce(std::make_unique<::nfe::TMotorNFe>()), FDanfe(std::make_unique<printouts::TNFeDANFCePdf>()) {
  ::nfe::RegistrarWebServicesNFe();
  FDanfeAdapter = std::make_unique<printouts::TNFeDANFEAdapter>(*FDanfe);
  FNfce->SetDANFE(FDanfeAdapter.get());
  FVerificaCertificado = pVerificaCertificado;
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
  qv::nfe::ConfiguraMotor(*FNfce, *FDanfe, cfg, qv::nfe::TModeloMotor::NFCe, false);
  if (FVerificaCertificado) qv::nfe::VerificaValidadeCertificado(FNfce->SSL());
}

TNFCeUtils::~TNFCeUtils() {
  // Members go in reverse order of declaration: adapter, printout, engine. Detaching first keeps
  // the engine from holding a pointer to an adapter already freed.
  if (FNfce) FNfce->SetDANFE(nullptr);
}

// Appends to the notes without clearing them, so a caller that reads index 0 must clear first. A
// missing record and an empty XML both give false before the engine is touched.
bool TNFCeUtils::Carrega(std::int64_t pCodigo) {
  qv::reports::TConsulta consulta;
  const auto campo = consulta.GetXMLNFCe(pCodigo, false);
  if (!campo || campo->Valor().AsString().empty()) return false;
  return FNfce->NotasFiscais().LoadFromString(campo->Valor().AsString());
}

void TNFCeUtils::Imprime(std::int64_t pCodigo) {
  Esvazia e{FNfce->NotasFiscais()};
  FNfce->NotasFiscais().Clear();
  if (!Carrega(pCodigo)) throw AppError("XML NFC-e não localizado");
  qv::ui::service().closeWait();
  FNfce->NotasFiscais().Imprimir();
}

bool TNFCeUtils::EnviaEmail(const qv::core::TClasseBase& pNfce) {
  // The address is asked before the wait screen, the folder or any file exists, so giving up
  // leaves nothing behind.
  const auto destino = PedeEnderecoEmail(&pNfce);
  if (!destino) return false;
  EsperaRecibo espera("Enviando NFC-e, aguarde...");
  Esvazia e{FNfce->NotasFiscais()};
  FNfce->NotasFiscais().Clear();
  if (!Carrega(Codigo(pNfce))) throw AppError("XML NFC-e não localizado");
  auto& nota = FNfce->NotasFiscais()[0];
  const std::string pasta = ComBarra((qv::os::InstallRoot::DFe() / "NFCe" / "XML" / "Email").string());
  fs::create_directories(pasta);
  const std::string chave = qv::text::CaracteresChave(nota.NumID());
  // The attachment path below repeats this name and folder; the two must stay equal.
  nota.GravarXML(chave + "-nfce.xml", pasta);
  const auto anterior = FDanfe->PathPDF();
  FDanfe->SetPathPDF(pasta);
  FDanfe->MostraPreview = false;
  nota.ImprimirPDF();
  FDanfe->SetPathPDF(anterior);
  qv::core::TEmailDocumentos mail;
  mail.email = *destino;
  mail.Subject = "NFC-e " + pNfce.GetCampo("NUMERO").AsString();
  mail.msg = GetMensagemEmail(pNfce);
  mail.arquivos = {pasta + chave + "-nfce.xml", FDanfe->ArquivoPDF()};
  if (!mail.EnviaEmail()) throw AppError("Não foi possível enviar o email para " + mail.email + ".");
  return true;
}

bool TNFCeUtils::EnviaEmailVariosXml(const std::vector<const qv::core::TClasseBase*>& pLista) {
  auto& ui = qv::ui::service();
  if (pLista.empty()) {
    ui.message(qv::ui::MessageKind::Error, QStringLiteral("É necessário selecionar ao menos uma NFC-e"));
    return false;
  }
  const auto destino = PedeEnderecoEmail(nullptr);
  if (!destino) return false;
  EsperaRecibo espera("Enviando NFC-e, aguarde...");
  Esvazia e{FNfce->NotasFiscais()};
  auto& notas = FNfce->NotasFiscais();
  notas.Clear();
  const std::string pasta = ComBarra((qv::os::InstallRoot::DFe() / "NFCe" / "XML").string());
  fs::create_directories(pasta);
  qv::core::TEmailDocumentos mail;
  for (const qv::core::TClasseBase* n : pLista) {
    if (!Carrega(Codigo(*n))) continue;
    // Carrega appends, so the note just loaded is the last one: after the third success Count() is
    // 3 and the index 2.
    auto& nota = notas[notas.Count() - 1];
    const std::string arquivo = qv::text::CaracteresChave(nota.NumID()) + "-nfce.xml";
    nota.GravarXML(arquivo, pasta);
    mail.arquivos.push_back(pasta + arquivo);
  }
  mail.email = *destino;
  mail.Subject = "Envio de NFC-e";
  mail.msg = GetMensagemEmail(pLista);
  if (!mail.EnviaEmail()) throw AppError("Não foi possível enviar o email para " + mail.email + ".");
  // Closed here so that the message does not appear together with the wait screen.
  ui.closeWait();
  ui.message(qv::ui::MessageKind::Information, QStringLiteral("Email enviado com Sucesso!"));
  return true;
}

std::vector<std::string> TNFCeUtils::GetLayoutPadraoEmail(const std::vector<std::string>& pDetalhes, bool pPossuiPDF) {
  return qv::nfe::LayoutEmailDocumentos(pDetalhes, pPossuiPDF, "NFC-e", kNomeNFCe);
}

std::vector<std::string> TNFCeUtils::GetMensagemEmail(const qv::core::TClasseBase& n) {
  return GetLayoutPadraoEmail(qv::nfe::DetalheEmailDocumento("NFC-e", n.GetCampo("NUMERO").TryInt64().value_or(0),
                                                             DataEmissaoRecibo(n), n.GetCampo("CHAVEACESSO").AsString()),
                              true);
}

std::vector<std::string> TNFCeUtils::GetMensagemEmail(const std::vector<const qv::core::TClasseBase*>& pLista) {
  std::vector<std::string> linhas;
  for (const qv::core::TClasseBase* n : pLista) {
    auto d = qv::nfe::DetalheEmailDocumento("NFC-e", n->GetCampo("NUMERO").TryInt64().value_or(0), DataEmissaoRecibo(*n),
                                            n->GetCampo("CHAVEACESSO").AsString());
    linhas.insert(linhas.end(), d.begin(), d.end());
  }
  return GetLayoutPadraoEmail(linhas, false);
}

}  // namespace qv::servicos
