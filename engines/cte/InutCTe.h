#pragma once
// TinutCTe: the request to void a range of CT-e numbers (inutCTe), its identifier and the
// authority's answer (TRetInutCTe). Layout 4.00 has no voiding service: the component refuses
// before this is written.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"

#include <memory>
#include <string>

namespace dfe {
class TGerador;
class TLeitor;
class TSignature;
}  // namespace dfe

namespace cte {

class TRetInutCTe {
 public:
  TRetInutCTe();
  TRetInutCTe(const TRetInutCTe&) = delete;
  TRetInutCTe& operator=(const TRetInutCTe&) = delete;
  ~TRetInutCTe();

  dfe::TLeitor& Leitor() { return *FLeitor; }
  std::string versao, Id;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo, xJust;
  int cUF = 0, ano = 0;
  std::string CNPJ;
  int Modelo = 0, Serie = 0, nCTIni = 0, nCTFin = 0;
  dfe::TDateTime dhRecbto = 0;
  std::string nProt;

  // The range's fields only with 102 (granted); false without retInutCTe and infInut.
  bool LerXml();

  // The fields of an answer, not its reader.
  void CopiarDe(const TRetInutCTe& outro);

 private:
  std::unique_ptr<dfe::TLeitor> FLeitor;
};

class TinutCTe {
 public:
  TinutCTe();
  TinutCTe(const TinutCTe&) = delete;
  TinutCTe& operator=(const TinutCTe&) = delete;
  ~TinutCTe();

  dfe::TLeitor& Leitor() { return *FLeitor; }
  dfe::TGerador& Gerador() { return *FGerador; }
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  int cUF = 0;
  int ano = 0;  // GerarXML keeps a year above 2000 as its last two digits
  std::string CNPJ;
  int modelo = 57, serie = 0, nCTIni = 0, nCTFin = 0;
  std::string xJust;
  std::string ID;
  TRetInutCTe& RetInutCTe() { return *FRetInutCTe; }
  std::string Versao = "3.00";
  dfe::TSignature& signature() { return *FSignature; }

  // "ID" + state, CNPJ digits, model, series and both numbers; the year is not part of it.
  static std::string MontarID(int cUF, const std::string& CNPJ, int modelo, int serie, int nCTIni, int nCTFin);
  // The request into Gerador() even with alerts; true when there is none.
  bool GerarXML();
  // A request, an answer or a processed voiding; never raises but LerXML's file error.
  bool LerXML(const std::string& CaminhoArquivo);
  bool LerXMLFromString(const std::string& AXML);

 private:
  std::unique_ptr<dfe::TLeitor> FLeitor;
  std::unique_ptr<dfe::TGerador> FGerador;
  std::unique_ptr<TRetInutCTe> FRetInutCTe;
  std::unique_ptr<dfe::TSignature> FSignature;
};

}  // namespace cte
