#pragma once
// TNFSeR_ABRASFv1: reads an ABRASF version 1 text, an RPS (Rps/InfRps) or a returned NFS-e (CompNfse,
// optionally tcCompNfse, /Nfse/InfNfse with its cancellation and substitution records), into a note. A
// municipal reader replaces the date readers, the InfNfse group or the RPS reader; an absent group is
// never followed.
#include "engines/core/DFeDateTime.h"
#include "nfse/provider/core/NFSeRClass.h"

#include <string>

namespace nfse::provider {

struct TEndereco;
struct TIdentificacaoRps;

class TNFSeR_ABRASFv1 : public TNFSeRClass {
 public:
  TNFSeR_ABRASFv1(INFSeXProvider& AOwner, TNFSe& ANFSe);
  ~TNFSeR_ABRASFv1() override;

  // Raises EDFeException "Arquivo xml não carregado." for an empty text and "Arquivo xml vazio." for one
  // without a root element; a text that does not parse raises the document's error. The note is cleared only
  // once the text has loaded.
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* ANode);
  bool LerXmlRps(dfe::TXmlNode* ANode);
  // The construction-work group's element, where a system spells it its own way.
  const char* GrupoConstrucaoCivil = "ConstrucaoCivil";

 protected:
  using No = dfe::TXmlNode;
  virtual dfe::TDateTime LerDataHoraCancelamento(No* ANode);
  virtual dfe::TDateTime LerDataHoraConfirmacao(No* ANode);
  virtual dfe::TDateTime LerDataEmissao(No* ANode);
  virtual dfe::TDateTime LerDataEmissaoRps(No* ANode);
  virtual dfe::TDateTime LerCompetencia(No* ANode);
  virtual void LerGrupoInfNfse(No* ANode);
  virtual void LerGrupoConstrucaoCivil(No* ANode);
  virtual void LerGrupoInfRps(No* ANode);

  void LerGrupoIdentificacaoRps(No* ANode, const char* Grupo, TIdentificacaoRps& Destino);
  void LerGrupoServico(No* ANode);
  void LerGrupoValores(No* ANode);
  void LerGrupoPrestador(No* ANode);
  void LerGrupoPrestadorServico(No* ANode);
  void LerGrupoIdentificacaoPrestador(No* ANode);
  void LerEndereco(No* AGrupo, TEndereco& Endereco, bool ComPais);
  void LerGrupoTomador(No* ANode);
  void LerGrupoIntermediarioServico(No* ANode);
  void LerGrupoOrgaoGerador(No* ANode);
  void LerGrupoNfseCancelamento(No* ANode);
  void LerGrupoNfseSubstituicao(No* ANode);
};

}  // namespace nfse::provider
