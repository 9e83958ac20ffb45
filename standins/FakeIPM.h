#pragma once
// IPM's own municipal service (versions 1.00 and 1.01) behind the NFS-e fake: the note document arrives as
// the file of a multipart form, with the login and password as form fields (1.00) or a Basic authorization
// header (1.01). Wrong credentials, a send without "eletron=1" in the query and a note outside the layout's
// schema are refused with IPM's own coded messages; an accepted note gets a number and an authenticity code
// and is kept for the queries by code and by RPS and for its cancellation.

#include <map>
#include <mutex>
#include <string>

namespace qvfakes {

class ServicoIPM {
 public:
  // `autenticacao`: "basico" or "formulario"; `esquema`: the layout's schema file.
  ServicoIPM(std::string autenticacao, std::string usuario, std::string senha, std::string esquema);

  struct Resposta {
    int status = 200;
    std::string corpo, tipo = "text/xml; charset=utf-8";
  };
  // One request: its Authorization header, its form fields, the file's content and the query string; a
  // scripted rejection answers its code and text instead of keeping the note.
  Resposta Atende(const std::string& autorizacao, const std::map<std::string, std::string>& campos,
                  const std::string& mensagem, const std::string& consulta, bool rejeita, const std::string& codigo,
                  const std::string& texto);

 private:
  struct Nota {
    std::string numero, codigo, rps, serieRps, cnpj;
    bool cancelada = false;
  };
  std::string Documento(const Nota& n) const;

  std::string autenticacao_, usuario_, senha_, esquema_;
  std::mutex mutex_;
  std::map<std::string, Nota> notas_;  // by authenticity code
  int ultima_ = 0;
};

}  // namespace qvfakes
