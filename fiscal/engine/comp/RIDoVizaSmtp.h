#pragma once
// TRIDoVizaSmtp: the e-mail component of the fiscal components, over the platform's SMTP client.
// The caller gives it the account to send from; every fiscal component (NF-e, NFC-e, CF-e) and
// the back office send through it. An address holding a line break is refused when it is given,
// before any connection, since it could add headers or recipients of its own.

#include "fiscal/engine/comp/RIDoViza.h"
#include "platform/http/Smtp.h"

#include <filesystem>
#include <string>

namespace dfe {

class TRIDoVizaSmtp : public TRIDoViza {
 public:
  TRIDoVizaSmtp(qv::platform::SmtpSettings conta, std::string remetente, std::string nomeRemetente = "");
  ~TRIDoVizaSmtp() override;

  void Clear() override;
  void AddAddress(const std::string& endereco) override;
  void SetSubject(const std::string& assunto) override;
  void SetBody(const std::string& corpo) override;
  void SetAltBody(const std::string& corpoTexto) override;
  void ClearAttachments() override;
  void AddAttachment(const std::string& conteudo, const std::string& nomeArquivo) override;
  void AddAttachmentFile(const std::string& arquivo) override;
  void AddCC(const std::string& endereco) override;
  void AddBCC(const std::string& endereco) override;
  void AddReplyTo(const std::string& endereco) override;
  // Raises EZIRoDFeException "Erro ao enviar e-mail: " + the transport's reason.
  void Send() override;

  const qv::platform::MailMessage& Mensagem() const { return FMensagem; }

 private:
  qv::platform::SmtpSettings FConta;
  qv::platform::MailMessage FMensagem;
  std::string FAltBody;
  std::filesystem::path FPastaAnexos;  // attachments given as bytes, under their own names
};

}  // namespace dfe
