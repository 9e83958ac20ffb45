#pragma once
// TNFSeR_PadraoNacional: an NFS-e of the national standard (root NFSe, the authority's infNFSe holding the
// DPS it was issued from) or a bare DPS, read into the note, with the reform's groups of both (what the DPS
// declares and what the authority computed). Missing groups and elements give empty values;
// only an empty, blank or malformed text raises.

#include "nfse/provider/core/NFSeRClass.h"

namespace dfe {
class TXmlNode;
}

namespace nfse::provider {

struct TEndereco;
struct TIdentificacao;
struct TContato;

class TNFSeR_PadraoNacional : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;

 protected:
  using No = dfe::TXmlNode;
  bool LerXmlNfse(No* raiz);
  bool LerXmlRps(No* raiz);

 private:
  void LerInfNFSe(No* inf);
  void LerEmit(No* emit);
  void LerInfDPS(No* inf);
  void LerIdentificacao(No* grupo, TIdentificacao& id);
  void LerEnderecoParte(No* end, TEndereco& e, bool comRegistro, bool soVazios);
  void LerEnderecoLocal(No* end, TEndereco& e);
  void LerPrest(No* prest);
  void LerParte(No* grupo, TIdentificacao& id, std::string& nome, TEndereco& e, TContato& c, bool comRegistro);
  void LerServ(No* serv);
  void LerValores(No* valores);
  void LerIBSCBSDPS(No* g);
  void LerIBSCBSNFSe(No* g);
};

}  // namespace nfse::provider
