/*
 * Takes a stored CF-e from the database by its code, loads its XML into the SAT component and
 * prints its receipt or mails it. The constructor joins the receipt printout and the mail
 * component to the SAT component by bare pointers and fills in the page layout and the mail
 * account. Printing and both kinds of mail go through Carrega, under a Limpa guard. A single mail
 * is sent by the SAT component with the PDF attached, while several CF-e are written to disk and
 * attached directly to the mail component.
 */
#include "fiscal/services/receipts/CFeUtils.h"

#include <cstdio>
#include <filesystem>

#include "app/sessao/Sistema.h"
#include "engines/core/comp/RIDoVizaSmtp.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/net/DAOConexao.h"
#include "core/net/Email.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "engines/printouts/SATExtratoPdf.h"
#include "engines/sat/MotorSAT.h"
#include "fiscal/services/receipts/RecibosEmail.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::servicos {

namespace fs = std::filesystem;
using qv::core::AppError;

namespace {

// The SAT component's CF-e is cleared on every way out.
struct Limpa {
  // Held by reference, so the guard must not outlive the component. As a local object it also
  // clears the CF-e when loading, printing or sending throws.
  sat::TMotorSAT& sat;
  ~Limpa() { sat.CFe().Clear(); }
};

// With no TSistema instance the name goes out without a version.
std::string Sistema() {
  return "Quorvane" + (qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->VersaoEXE() : std::string());
}

}  // namespace

TCFeUtils::TCFeUtils()
    : FSat(std::make_unique<sat::TMotorSAT>()),
      FExtrato(std::make_unique<printouts::TSATExtratoPdf>()),
      FMail(std::make_unique<dfe::TRIDoVizaSmtp>()) {
  FSat->SetExtrato(FExtrato.get());
  FSat->SetMAIL(FMail.get());
  auto& e = *FExtrato;
  e.Logo = (qv::os::InstallRoot::Imagens() / "Logo.png").string();
  e.LogoAutoSize = false;
  e.LarguraBobina = 302;
  e.SetMargemSuperior(2);
  e.SetMargemInferior(4);
  e.SetMargemEsquerda(2);
  e.SetMargemDireita(2);
  e.MostraPreview = true;
  e.ImprimeLogoLateral = false;
  e.ImprimeQRCodeLateral = false;
  e.ImprimeEmUmaLinha = false;
  e.ImprimeDescAcrescItem = false;
  // The company's mail account; the sender is named by the company's trade name.
  qv::core::TContaEmail conta;
  // Without a configured account the server and sender keep the component's own defaults.
  if (qv::core::ContaEmailEmpresa(conta)) {
    FMail->Servidor = conta.smtp;
    FMail->From = conta.remetente;
  }
  if (auto* dao = qv::core::TDAOConexao::Instancia()) FMail->FromName = dao->CampoEmpresa("FANTASIA");
  FMail->HTML = true;
}

// Members are destroyed in reverse order of declaration, so the mail component and the printout go
// before FSat. Unhooking them first keeps FSat from holding pointers to destroyed objects.
TCFeUtils::~TCFeUtils() {
  if (FSat) {
    FSat->SetMAIL(nullptr);
    FSat->SetExtrato(nullptr);
  }
}

// Clearing first means a code with no stored XML leaves the component empty instead of holding the
// previous CF-e. Callers can tell by the empty infCFe.ID.
void TCFeUtils::Carrega(const std::string& pCodigo) {
  FSat->CFe().Clear();
  qv::reports::TConsulta consulta;
  const auto campo = consulta.GetXMLCFe(pCodigo, false);
  // The XML goes in as the UTF-8 it declares; without a key the component refuses to print it.
  if (campo && !campo->Valor().AsString().empty()) FSat->CFe().SetXMLString(campo->Valor().AsString());
}

void TCFeUtils::Imprime(const std::string& pCodigo) {
  Limpa l{*FSat};
  FExtrato->Sistema = Sistema();
  Carrega(pCodigo);
  // The caller's wait notice is closed first because the receipt opens in a preview.
  qv::ui::service().closeWait();
  FSat->ImprimirExtrato();
}

bool TCFeUtils::EnviaEmail(const qv::core::TClasseBase& pCfe) {
  // The address is asked before the wait notice and the loading, so giving up has nothing to undo.
  const auto destino = PedeEnderecoEmail(&pCfe);
  if (!destino) return false;
  EsperaRecibo espera("Enviando CF-e, aguarde...");
  Limpa l{*FSat};
  Carrega(pCfe.GetCampo("CODIGO").AsString());
  if (FSat->CFe().infCFe.ID.empty()) throw AppError("Nenhum CFe carregado na memória");
  const auto mensagem = GetMensagemEmail(pCfe);
  // The filter must be set before ImprimirExtrato, which then produces the PDF whose path
  // ArquivoPDF returns for the attachment.
  FExtrato->Filtro = printouts::fiPDF;
  FExtrato->ImprimirExtrato(&FSat->CFe());
  const std::vector<std::string> anexos{FExtrato->ArquivoPDF()};
  FSat->EnviarEmail(*destino, "CF-e " + pCfe.GetCampo("NUMERO").AsString(), &mensagem, nullptr, &anexos);
  return true;
}

bool TCFeUtils::EnviaEmailVariosXml(const std::vector<const qv::core::TClasseBase*>& pLista) {
  auto& ui = qv::ui::service();
  if (pLista.empty()) {
    ui.message(qv::ui::MessageKind::Error, QStringLiteral("É necessário selecionar ao menos uma CF-e"));
    return false;
  }
  const auto destino = PedeEnderecoEmail(nullptr);
  if (!destino) return false;
  EsperaRecibo espera("Enviando CF-e, aguarde...");
  Limpa l{*FSat};
  // Filed by the month of sending, whatever the month of issue.
  const auto hoje = qv::data::Date::Hoje();
  // Seven characters such as "2024-06" plus the terminator fill the buffer exactly.
  char mes[8];
  std::snprintf(mes, sizeof mes, "%04d-%02d", hoje.Ano(), hoje.Mes());
  const fs::path pasta = qv::os::InstallRoot::DFe() / "CFe" / "XML" / mes / "Autorizados";
  fs::create_directories(pasta);
  // Attachments are added one by one in the loop, so the mail has to start empty.
  FMail->Clear();
  for (const qv::core::TClasseBase* c : pLista) {
    Carrega(c->GetCampo("CODIGO").AsString());
    // An empty ID means no XML was found for this code; it gets no file and the rest still go.
    if (FSat->CFe().infCFe.ID.empty()) continue;
    const fs::path arquivo = pasta / (FSat->CFe().infCFe.ID + ".xml");
    // The mail carries the file as it is on disk: one cut short by a full disk stops the mail here.
    qv::text::GravaArquivo(arquivo, FSat->CFe().AsXMLString());
    FMail->AddAttachmentFile(arquivo.string());
  }
  std::string corpo;
  for (const auto& linha : GetMensagemEmail(pLista)) corpo += linha + "\r\n";
  FMail->AddAddress(*destino);
  FMail->SetSubject("Envio de CF-e");
  FMail->SetBody(corpo);
  FMail->Send();
  ui.closeWait();
  ui.message(qv::ui::MessageKind::Information, QStringLiteral("Email enviado com Sucesso!"));
  return true;
}

std::vector<std::string> TCFeUtils::GetLayoutPadraoEmail(const std::vector<std::string>& pDetalhes, bool pPossuiPDF) {
  return qv::nfe::LayoutEmailDocumentos(pDetalhes, pPossuiPDF, "CF-e", "Nota Fiscal Consumidor Eletrônica");
}

std::vector<std::string> TCFeUtils::GetMensagemEmail(const qv::core::TClasseBase& c) {
  // A number that cannot be read as an integer is shown as 0.
  return GetLayoutPadraoEmail(qv::nfe::DetalheEmailDocumento("CF-e", c.GetCampo("NUMERO").TryInt64().value_or(0),
                                                             DataEmissaoRecibo(c), c.GetCampo("CHAVEACESSO").AsString()),
                              true);
}

// The details of all the notes are joined in list order inside one layout, and the flag is false
// because this mail carries XML files without a PDF.
std::vector<std::string> TCFeUtils::GetMensagemEmail(const std::vector<const qv::core::TClasseBase*>& pLista) {
  std::vector<std::string> linhas;
  for (const auto* c : pLista) {
    auto d = qv::nfe::DetalheEmailDocumento("CF-e", c->GetCampo("NUMERO").TryInt64().value_or(0), DataEmissaoRecibo(*c),
                                            c->GetCampo("CHAVEACESSO").AsString());
    linhas.insert(linhas.end(), d.begin(), d.end());
  }
  return GetLayoutPadraoEmail(linhas, false);
}

}  // namespace qv::servicos
