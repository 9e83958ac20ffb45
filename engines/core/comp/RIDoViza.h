#pragma once
// TRIDoViza: the e-mail component through which a fiscal component sends its documents.

#include "engines/core/comp/Component.h"

#include <string>

namespace dfe {

// The e-mail component a fiscal-document component sends its documents through. The program
// supplies the implementation (its SMTP transport); the engine only hands the message over.
class TRIDoViza : public TComponent {
 public:
  virtual void Clear() = 0;
  virtual void AddAddress(const std::string& endereco) = 0;
  virtual void SetSubject(const std::string& assunto) = 0;
  virtual void SetBody(const std::string& corpo) = 0;
  virtual void SetAltBody(const std::string& corpoTexto) = 0;
  virtual void ClearAttachments() = 0;
  virtual void AddAttachment(const std::string& conteudo, const std::string& nomeArquivo) = 0;
  virtual void AddAttachmentFile(const std::string& arquivo) = 0;
  // With the description the reader sees and, when `embutido`, shown inside the message (inline).
  virtual void AddAttachmentFile(const std::string& arquivo, const std::string& descricao, bool embutido) {
    (void)descricao;
    (void)embutido;
    AddAttachmentFile(arquivo);
  }
  // Whether the body is sent as HTML (the plain-text alternative always goes with it).
  virtual bool IsHTML() const { return true; }
  virtual void AddCC(const std::string& endereco) = 0;
  virtual void AddBCC(const std::string& endereco) = 0;
  virtual void AddReplyTo(const std::string& endereco) = 0;
  virtual void Send() = 0;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TRIDoViza;
