#pragma once
// TNFSeW_PadraoNacional: the DPS of the national NFS-e standard, a root DPS holding one infDPS identified by
// "DPS" and 42 characters (municipality, kind and number of the provider's registration, series, number).
// Where the note names its operation indicator, infDPS ends with the reform's group IBSCBS (the indicator, the
// recipient, the property, the references, reimbursements and deductions, the CST and classification).
// Nothing stops the writing: what is missing or out of bounds becomes an alert and the element is written.

#include "nfse/provider/core/NFSeWClass.h"
#include "platform/data/Currency.h"

#include <memory>
#include <string>
#include <vector>

namespace nfse::provider {

struct TEndereco;
struct TIdentificacao;
struct TContato;

class TNFSeW_PadraoNacional : public TNFSeWClass {
 public:
  TNFSeW_PadraoNacional(INFSeXProvider& AOwner, TNFSe& ANFSe);
  ~TNFSeW_PadraoNacional() override;

  bool GerarXml() override;

  // The 42 characters after "DPS" in the identifier of infDPS.
  static std::string IdentificadorDPS(const TNFSe& n);
  // The whole identifier, "DPS" and those 42, by which the platform answers for the DPS.
  static std::string IdDPS(const TNFSe& n);

 protected:
  using No = std::unique_ptr<dfe::TXmlNode>;

  std::string FpVersao;

 private:
  enum class Parte { Prestador, Tomador, Intermediario, Fornecedor };
  No Texto(const char* tag, int min, int max, int ocorr, const std::string& v, const char* descricao = "");
  No Inteiro(const char* tag, int min, int max, int ocorr, long long v);
  No Decimal2(const char* tag, int min, int max, int ocorr, double v);
  No Data(const char* tag, double v);

  No GerarInfDPS();
  No GerarSubst();
  No GerarParte(const char* grupo, Parte parte, const TIdentificacao& id, const std::string& nome,
                const TEndereco& e, const TContato& c, bool escreveEndereco);
  void PorDocumento(dfe::TXmlNode& no, const TIdentificacao& id);
  void AlertaOcorrencias(const char* tag, int ocorrencias, int maximo);
  No GerarEnderecoParte(Parte parte, const TEndereco& e);
  No GerarEnderecoLocal(const TEndereco& e);
  void PorLinhasEndereco(dfe::TXmlNode& no, const TEndereco& e);
  No GerarRegTrib();
  No GerarServ();
  No GerarValores();
  No GerarDocDedRed(const struct TDocDeducaoCollectionItem& d);
  No GerarTrib();
  No GerarIBSCBS();
  No GerarDestinatario();
  No GerarImovel();
  No GerarValoresIBSCBS();
  No GerarReeRepRes(const struct TDocReeRepRes& d);
  No GerarTribIBSCBS();
  No GerarReferencias(const char* grupo, const std::vector<std::string>& chaves);
  No Percentual(const char* tag, int ocorr, qv::data::Currency v);
  No Dinheiro(const char* tag, int ocorr, qv::data::Currency v);
};

}  // namespace nfse::provider
