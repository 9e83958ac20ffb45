#pragma once
// TNFSeR_ABRASFv2: reads an ABRASF version 2 text, an RPS (Rps/InfDeclaracaoPrestacaoServico) or an
// authorised NFS-e (CompNfse/Nfse/InfNfse with its declaration, cancellation and substitution), into a
// note. It accepts the element names of the municipal dialects the layout family uses (TomadorServico,
// PrestadorServico, tcCompNfse, a flat provider identification) and never follows a group that is absent.

#include "engines/core/DFeDateTime.h"
#include "nfse/provider/core/NFSeRClass.h"

#include <string>

namespace nfse::provider {
struct TEndereco;
}

namespace nfse::provider {

class TNFSeR_ABRASFv2 : public TNFSeRClass {
 public:
  TNFSeR_ABRASFv2(INFSeXProvider& AOwner, TNFSe& ANFSe);
  ~TNFSeR_ABRASFv2() override;

  // Raises EDFeException "Arquivo xml não carregado." for an empty text and "Arquivo xml vazio." for one
  // without a root element; a text that does not parse raises the document's error. The note is cleared only
  // once the text has loaded.
  bool LerXml() override;
  virtual bool LerXmlNfse(dfe::TXmlNode* ANode);
  bool LerXmlRps(dfe::TXmlNode* ANode);

 protected:
  using No = dfe::TXmlNode;

  virtual dfe::TDateTime LerDataHoraCancelamento(No* ANode);
  virtual dfe::TDateTime LerDataHoraConfirmacao(No* ANode);
  virtual dfe::TDateTime LerDataEmissao(No* ANode);
  virtual dfe::TDateTime LerDataEmissaoRps(No* ANode);
  virtual dfe::TDateTime LerCompetencia(No* ANode);
  virtual void LerGrupoEnderecoPrestador(No* ANode, const std::string& NomeElemento);
  virtual void LerGrupoListaServicos(No* ANode);
  virtual void LerListaServicos(No* ANode);
  virtual void LerGrupoServico(No* ANode);
  virtual void LerGrupoEnderecoTomador(No* ANode);

  void LerGrupoInfNfse(No* ANode);
  void LerGrupoValoresNfse(No* ANode);
  void LerGrupoValores(No* ANode);
  void LerGrupoDeclaracaoPrestacaoServico(No* ANode);
  void LerGrupoInfDeclaracaoPrestacaoServico(No* ANode);
  void LerGrupoRps(No* ANode);
  void LerGrupoIdentificacaoRps(No* ANode);
  void LerGrupoRpsSubstituido(No* ANode);
  void LerGrupoPrestador(No* ANode);
  void LerGrupoIdentificacaoPrestador(No* ANode);
  void LerGrupoPrestadorServico(No* ANode);
  void LerGrupoContatoPrestador(No* ANode);
  // An Endereco group of either party, the state from the municipality table when it reads empty.
  void LerEndereco(No* AGrupo, TEndereco& Endereco);
  void LerGrupoTomador(No* ANode);
  void LerGrupoIdentificacaoTomador(No* ANode);
  void LerGrupoContatoTomador(No* ANode);
  void LerGrupoIntermediario(No* ANode);
  void LerGrupoOrgaoGerador(No* ANode);
  void LerGrupoConstrucaoCivil(No* ANode);
  void LerGrupoNfseCancelamento(No* ANode);
  void LerGrupoNfseSubstituicao(No* ANode);
  // The fields of a Servico group already found, with the item and the municipality codes as this system
  // gives them.
  void LerServico(No* AGrupo, const std::string& Item, const std::string& CodigoMunicipio, int MunicipioIncidencia,
                  bool ComTaxaTurismo);
  // The values computed from what was read: retained ISS, federal withholdings, net value and total.
  void CalcularDerivados(bool ComTaxaTurismo);

  // Readings of one child by local name; an absent child reads empty or zero.
  std::string Texto(No* ANode, const char* Nome) const;
  qv::data::Currency Dinheiro(No* ANode, const char* Nome) const;
  double Decimal4(No* ANode, const char* Nome) const;
  int Inteiro(No* ANode, const char* Nome) const;
  std::string SemQuebra(std::string Texto) const;
};

}  // namespace nfse::provider
