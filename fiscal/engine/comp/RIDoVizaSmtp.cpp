#include "fiscal/engine/comp/RIDoVizaSmtp.h"

#include "fiscal/engine/DFeException.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <random>

namespace dfe {

namespace {

std::string Endereco(const std::string& endereco) {
  // Checked before trimming: a line break at either end is as much an injected header.
  if (endereco.find_first_of("\r\n") != std::string::npos)
    throw EZIRoDFeException("Endereço de e-mail inválido: contém quebra de linha");
  const std::string e(qv::text::Apara(endereco));
  if (e.empty() || e.find('@') == std::string::npos || e.find_first_of(" <>,;\"") != std::string::npos)
    throw EZIRoDFeException("Endereço de e-mail inválido: " + e);
  return e;
}

}  // namespace

TRIDoVizaSmtp::TRIDoVizaSmtp(qv::platform::SmtpSettings conta, std::string remetente, std::string nomeRemetente)
    : FConta(std::move(conta)) {
  FMensagem.fromAddress = Endereco(remetente);
  FMensagem.fromName = std::move(nomeRemetente);
}

TRIDoVizaSmtp::~TRIDoVizaSmtp() { ClearAttachments(); }

void TRIDoVizaSmtp::Clear() {
  const std::string de = FMensagem.fromAddress, nome = FMensagem.fromName;
  ClearAttachments();
  FMensagem = {};
  FMensagem.fromAddress = de;
  FMensagem.fromName = nome;
  FAltBody.clear();
}

void TRIDoVizaSmtp::AddAddress(const std::string& endereco) { FMensagem.to.push_back(Endereco(endereco)); }
void TRIDoVizaSmtp::SetSubject(const std::string& assunto) { FMensagem.subject = assunto; }
void TRIDoVizaSmtp::SetBody(const std::string& corpo) { FMensagem.html = corpo; }
// The transport sends the HTML body alone; the text form is kept for a transport that sends both.
void TRIDoVizaSmtp::SetAltBody(const std::string& corpoTexto) { FAltBody = corpoTexto; }

void TRIDoVizaSmtp::ClearAttachments() {
  FMensagem.attachments.clear();
  if (!FPastaAnexos.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(FPastaAnexos, ec);
    FPastaAnexos.clear();
  }
}

void TRIDoVizaSmtp::AddAttachment(const std::string& conteudo, const std::string& nomeArquivo) {
  if (FPastaAnexos.empty()) {
    std::random_device rd;
    FPastaAnexos = std::filesystem::temp_directory_path() / ("quorvane-anexos-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(FPastaAnexos);
    std::filesystem::permissions(FPastaAnexos, std::filesystem::perms::owner_all);
  }
  // The name the receiver sees; never a path of its own.
  const std::filesystem::path arquivo = FPastaAnexos / qv::text::NomeArquivoSeguro(nomeArquivo);
  qv::text::GravaArquivo(arquivo, conteudo);
  FMensagem.attachments.push_back({arquivo.string(), ""});
}

void TRIDoVizaSmtp::AddAttachmentFile(const std::string& arquivo) { FMensagem.attachments.push_back({arquivo, ""}); }
void TRIDoVizaSmtp::AddCC(const std::string& endereco) { FMensagem.cc.push_back(Endereco(endereco)); }
void TRIDoVizaSmtp::AddBCC(const std::string& endereco) { FMensagem.bcc.push_back(Endereco(endereco)); }
void TRIDoVizaSmtp::AddReplyTo(const std::string& endereco) { FMensagem.replyTo = Endereco(endereco); }

void TRIDoVizaSmtp::Send() {
  const qv::platform::SmtpResult r = qv::platform::smtpSend(FConta, FMensagem);
  if (!r.ok) throw EZIRoDFeException("Erro ao enviar e-mail: " + r.error);
}

}  // namespace dfe
