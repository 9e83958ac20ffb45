#pragma once
// What the national NFS-e service does with the calls it gets: a DPS arrives gzip-compressed in Base64 inside
// JSON, is checked (its signature with libxmlsec1, its layout against the schema, its Id not used before, the
// business rules of its reform group IBSCBS with their codes and messages) and becomes an NFS-e numbered in
// sequence under a 50-digit key, carrying the ISSQN and, where the DPS declares the group, the IBS and the
// CBS the platform computes as the layout defines them (the place of the operation from the indicator, the
// rates of that place and day from the platform's parameters, the classification's reductions); events on a
// note are checked the same way and kept; the notes, their events and the DF-e (by NSU or by key) are queried
// back, the DANFSe comes as a PDF and the municipal parameters as JSON. What it refuses comes back as its JSON
// error objects.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvfakes {

class ServicoNacional {
 public:
  // `esquemas`: the folder holding "DPS_v1.00.xsd" and "pedRegEvento_v1.00.xsd".
  explicit ServicoNacional(std::string esquemas);

  // The platform's parameters of the IBS and the CBS: the rates, as the rows of a file in the format of
  // data/aliquotas-ibscbs.csv (tributo;uf;municipio;inicio;fim;aliquota;ato; rows of a state or municipality
  // left out), and a government purchase's reducer in percent. Without a rate for a DPS's day, its group
  // is refused.
  void Aliquotas(const std::string& csv);
  void Redutor(const std::string& percentual);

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

  // The platform's rates are the country's (the law's, and the Senate's CBS): a row of a state or a
  // municipality is not among its parameters.
  struct Aliquota {
    std::string tributo;
    std::string inicio, fim;  // AAAA-MM-DD; an empty end has none
    std::string aliquota;
  };
  // The rate of the tax on the day, of the row starting last that covers it; empty when none does.
  std::string AliquotaDe(const std::string& tributo, const std::string& dia) const;
  std::string IbsCbs(const std::string& dps, const std::string& vLiq, const std::string& vISSQN, std::string& codigo,
                     std::string& erro) const;

  std::string esquemas_;
  std::vector<Aliquota> aliquotas_;
  std::string redutor_ = "0";
  std::mutex mutex_;
  std::vector<Documento> documentos_;  // in NSU order
  std::map<std::string, std::string> dps_;  // DPS Id -> NFS-e key
  long ultimoNsu_ = 0, ultimaNota_ = 0;
};

}  // namespace qvfakes
