#pragma once
// What the national NFS-e service does with the calls it gets: a DPS arrives gzip-compressed in Base64 inside
// JSON, is checked (its signature with libxmlsec1, its layout against the schema, its Id not used before)
// and becomes an NFS-e numbered in sequence under a 50-digit key; events on a note are checked the same way
// and kept; the notes, their events and the DF-e (by NSU or by key) are queried back, the DANFSe comes as a
// PDF and the municipal parameters as JSON. What it refuses comes back as its JSON error objects.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoNacional {
 public:
  // `esquemas`: the folder holding "DPS_v1.00.xsd" and "pedRegEvento_v1.00.xsd".
  explicit ServicoNacional(std::string esquemas);

  struct Resposta {
    int status = 200;
    std::string corpo, tipo = "application/json";
  };
  // One call: the method, the path after the service's own ("/nfse", "/DFe/3") and the body.
  Resposta Atende(const std::string& metodo, const std::string& caminho, const std::string& corpo);
  void Esquece();

 private:
  struct Documento {
    long nsu = 0;
    std::string chave, tipo, xml;  // tipo "NFSE" or "EVENTO"
    std::string tipoEvento;        // the six digits of an event
    int sequencia = 0;
  };
  Resposta Emite(const std::string& corpo);
  Resposta RegistraEvento(const std::string& chave, const std::string& corpo);
  Resposta Eventos(const std::string& chave, const std::string& tipo, int sequencia);
  Resposta DFe(long nsu, const std::string& chave);
  const Documento* Nota(const std::string& chave) const;

  std::string esquemas_;
  std::mutex mutex_;
  std::vector<Documento> documentos_;  // in NSU order
  std::map<std::string, std::string> dps_;  // DPS Id -> NFS-e key
  long ultimoNsu_ = 0, ultimaNota_ = 0;
};

}  // namespace qvfakes
