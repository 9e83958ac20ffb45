#pragma once
// TNFSeRClass: the base of every note reader of the provider engine. A layout reader walks the DOM; the base
// holds the settings the provider copies in, the normalisations of codes and rates read, the service table
// ("TabServicos", built in, or the installation's file), the item lists packed into the service description
// (bracketed or JSON) and the note's link.

#include "engines/core/comp/MemIniFile.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlReader.h"
#include "nfse/provider/core/NFSeXConversao.h"

#include <string>
#include <vector>

namespace qv::os {
class IniFile;
}

namespace nfse::provider {

class INFSeXProvider;
class TNFSe;

// The built-in service table: one section per 4-digit code with its "Descricao".
const std::string& TabServicos();

class TNFSeRClass : public dfe::TXmlReader {
 public:
  TNFSeRClass(INFSeXProvider& AOwner, TNFSe& ANFSe);
  ~TNFSeRClass() override;

  // Raises EDFeException "<class>.LerXml, não implementado" for a layout that reads nothing.
  bool LerXml() override;

  std::string DescricaoDoItemServico(const std::string& Codigo);
  static std::string FormatarCodigoItemLido(const std::string& Codigo);
  static std::string CompletarCodigoMunicipio(const std::string& Codigo);
  static double AjustarAliquota(double Aliquota);
  void BuscarMunicipioNoIni(int CodIBGE, std::string& UF, std::string& Nome) const;
  // Raises nlohmann::json's error for a JSON list that does not parse; the bracketed form never fails.
  void ExtrairItensDaDiscriminacao(const std::string& Texto);
  void CarregarTabelaServicos(bool SomenteSeNaoCarregada);
  void LerCampoLink();
  static bool TemInfNfse(const std::string& Texto);

  const std::vector<std::string>& ParamsTab() const { return FParamsTab; }
  void SetParamsTab(const std::vector<std::string>& linhas) { FParamsTab = linhas; }

  TNFSe& NFSe;
  TnfseProvedor Provedor = proNenhum;
  TtpXML tpXML = txmlRPS;
  XmlBase::TTipoAmbiente Ambiente = XmlBase::TTipoAmbiente::taProducao;
  const qv::os::IniFile* IniParams = nullptr;

 protected:
  virtual void DefinirPadroes();

  INFSeXProvider& FpAOwner;
  std::string FpQuebradeLinha;

 private:
  void LerItensJson(const std::string& Texto);
  void LerItensTabulados(const std::string& Texto);

  std::vector<std::string> FParamsTab;
  TMemIniFile FIniParamsTab;
  bool FpIniParamsTabCarregado = false;
};

}  // namespace nfse::provider
