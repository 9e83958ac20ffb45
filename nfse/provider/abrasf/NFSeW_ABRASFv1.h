#pragma once
// TNFSeW_ABRASFv1: the RPS of the ABRASF version 1 layout, a root Rps holding one InfRps. Municipal writers
// change the occurrence counts in their DefinirPadroes (after this one) or in GerarXml, or replace single
// groups.

#include "nfse/provider/core/NFSeWClass.h"

#include <memory>
#include <string>
#include <vector>

namespace nfse::provider {

// Every occurrence count with its default: 1 always written, 0 when filled, -1 never. RespRetencao, MunIncid,
// IdCidade and RazaoSocialInterm are for the municipal writers' own groups.
#define QV_NFSE_ABRASFV1_OCORRENCIAS(X)                                                                         \
  X(ComplTomador, 0) X(OutrasRet, 0) X(Aliquota, 0) X(ValorPis, 0) X(ValorCofins, 0) X(ValorInss, 0)           \
  X(ValorIr, 0) X(ValorCsll, 0) X(ValorIss, 0) X(BaseCalc, 0) X(DescIncond, 0) X(DescCond, 0)                  \
  X(FoneTomador, 0) X(EmailTomador, 0) X(ValLiq, 0) X(OptanteSN, 1) X(IncentCult, 1) X(CodigoCnae, 0)          \
  X(CodTribMun, 0) X(RespRetencao, -1) X(MunIncid, 0) X(IdCidade, -1) X(Status, 1) X(ValorDeducoes, 0)         \
  X(NaturezaOperacao, 1) X(OutrasInformacoes, -1) X(ValorTotalRecebido, -1) X(ValorISSRetido_1, 0)             \
  X(ValorISSRetido_2, -1) X(InscEstTomador, -1) X(CodigoPaisTomador, 0) X(RazaoSocialInterm, 0)                \
  X(InscMunTomador, 0) X(RegimeEspecialTributacao, 0) X(InformacoesComplemetares, -1)

class TNFSeW_ABRASFv1 : public TNFSeWClass {
 public:
  TNFSeW_ABRASFv1(INFSeXProvider& AOwner, TNFSe& ANFSe);
  ~TNFSeW_ABRASFv1() override;

  bool GerarXml() override;

#define QV_NFSE_OCORRENCIA(Nome, Padrao) int NrOcorr##Nome = Padrao;
  QV_NFSE_ABRASFV1_OCORRENCIAS(QV_NFSE_OCORRENCIA)
#undef QV_NFSE_OCORRENCIA
  // The construction-work group's element, where a system spells it its own way.
  const char* GrupoConstrucaoCivil = "ConstrucaoCivil";

 protected:
  using No = std::unique_ptr<dfe::TXmlNode>;

  void DefinirPadroes() override;

  virtual No GerarGrupoInfRps();
  virtual No GerarGrupoIdentificacaoRps();
  virtual No GerarGrupoRpsSubstituido();
  virtual No GerarGrupoServico();
  virtual No GerarGrupoValores();
  virtual std::vector<No> GerarListaItensServico() { return {}; }
  virtual No GerarGrupoPrestador();
  virtual No GerarGrupoTomador();
  virtual No GerarGrupoIdentificacaoTomador();
  virtual No GerarGrupoEnderecoTomador();
  virtual No GerarGrupoContatoTomador();
  virtual No GerarGrupoIntermediarioServico();
  virtual No GerarGrupoConstrucaoCivil();
  virtual No GerarGrupoCondicaoPagamento() { return nullptr; }
  virtual std::vector<No> GerarListaParcelas() { return {}; }
  virtual No GerarCampoCodigoMunicipio();
  virtual std::vector<No> GerarListaMunicipioTomador();

  No Campo(const char* Id, const char* Tag, int Min, int Max, int Ocorrencia, const std::string& Valor,
           const char* Descricao = "");
  No Valor(const char* Id, const char* Tag, int Ocorrencia, qv::data::Currency Valor, const char* Descricao = "");
};

}  // namespace nfse::provider
