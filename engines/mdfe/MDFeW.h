#pragma once
// TMDFeW: writes one MDF-e (layouts 3.00 and 1.00) as its XML through the field writer. Bad
// content never stops a write: each broken rule becomes an alert and GerarXml answers false.
// The key is written back into the document, so a random code drawn once stays its code.

#include "engines/core/DFeConversao.h"
#include "engines/mdfe/ConversaoMDFe.h"

#include <memory>
#include <string>
#include <string_view>

namespace dfe {
class TGerador;
}
namespace qv::data {
class Variant;
}

namespace pmdfeMDFe {
class TMDFe;
struct TvalePed;
struct Tprop;
struct TinfUnidTranspCollectionItem;
struct TPeriCollectionItem;
struct TinfPagCollectionItem;
}  // namespace pmdfeMDFe

namespace mdfe {

// Options of the MDF-e writer (not the field writer's options of the same name).
class TGeradorOpcoes {
 public:
  bool NormatizarMunicipios = false;
  std::string PathArquivoMunicipios;
  dfeConversao::TpcnTagAssinatura GerarTagAssinatura = dfeConversao::taSomenteSeAssinada;
};

// One freight-payment group as the manifest writes it; the payment events write it without the
// high-performance indicator.
void GerarInfPag(dfe::TGerador& g, const pmdfeMDFe::TinfPagCollectionItem& p, bool altoDesemp);

class TMDFeW {
 public:
  explicit TMDFeW(pmdfeMDFe::TMDFe& mdfe);
  TMDFeW(const TMDFeW&) = delete;
  TMDFeW& operator=(const TMDFeW&) = delete;
  ~TMDFeW();

  bool GerarXml();
  // Only the key: Id, check digit and numeric code written back, as GerarXml writes them.
  void GerarChave();

  dfe::TGerador& Gerador() { return *FGerador; }
  TGeradorOpcoes& Opcoes() { return FOpcoes; }
  pmdfeMDFe::TMDFe& MDFe() { return FMDFe; }
  // Whether the last write carried a signature block.
  bool AssinaturaGerada() const { return FAssinaturaGerada; }

  TVersaoMDFe VersaoDF = ve300;
  int IdCSRT = 0;
  std::string CSRT;  // secret: only its hash is ever written

 private:
  void Campo(dfeConversao::TpcnTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max, int occ,
             const qv::data::Variant& valor, std::string_view desc = {});
  void Grupo(std::string_view tag, std::string_view id = {});
  void Ocorrencias(std::string_view id, std::string_view tag, int quantos, int maximo, std::string_view desc = {});
  bool V3() const { return VersaoDF == ve300; }
  std::string DataHora(double dataHora) const;

  void GerarInfMDFe();
  void GerarIde();
  void GerarEmit();
  void GerarInfModal();
  void GerarRodo();
  void GerarValePed(const pmdfeMDFe::TvalePed& v);
  void GerarProp(const pmdfeMDFe::Tprop& p, bool reboque);
  void GerarAereo();
  void GerarAquav();
  void GerarFerrov();
  void GerarInfDoc();
  void GerarUnidTransp(const pmdfeMDFe::TinfUnidTranspCollectionItem& u);
  void GerarPeri(const pmdfeMDFe::TPeriCollectionItem& p);
  void GerarChaveDocumento(std::string_view id, std::string_view tag, const std::string& chave, std::string_view desc);
  void GerarSeg();
  void GerarProdPred();
  void GerarTot();
  void GerarFechamento();
  void GerarInfMDFeSupl();
  void GerarSignature();
  void GerarProtMDFe();

  std::unique_ptr<dfe::TGerador> FGerador;
  TGeradorOpcoes FOpcoes;
  pmdfeMDFe::TMDFe& FMDFe;
  std::string FChave;
  std::string FVersao;
  bool FAssinaturaGerada = false;
};

}  // namespace mdfe
