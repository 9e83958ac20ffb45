#pragma once
// The parts of a 44-character access key (NF-e, CT-e and MDF-e keys share the layout), as texts.
// Nothing is checked: leading zeros stay, and the issuer's CNPJ keeps its letters (alphanumeric
// CNPJs are kept and compared as text). A short text gives short or empty parts.

#include <string>
#include <string_view>

namespace qv::nfe {

class TChaveNfeUtils {
 public:
  void DesmontaChave(std::string_view Chave);

  const std::string& GetCodUF() const { return codUF_; }
  const std::string& GetAnoMes() const { return anoMes_; }
  const std::string& GetCNPJ() const { return cnpj_; }
  const std::string& GetModelo() const { return modelo_; }
  const std::string& GetSerie() const { return serie_; }
  const std::string& GetNumero() const { return numero_; }
  const std::string& GetNumSistema() const { return numSistema_; }
  const std::string& GetDV() const { return dv_; }

 private:
  std::string codUF_, anoMes_, cnpj_, modelo_, serie_, numero_, numSistema_, dv_;
};

}  // namespace qv::nfe
