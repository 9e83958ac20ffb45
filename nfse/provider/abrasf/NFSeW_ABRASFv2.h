/*
 * Builds the XML of one service declaration as a tree of nodes, with virtual methods for its
 * larger pieces, so a variant overrides the piece that differs and inherits the rest. Differences
 * that need no override are public data: occurrence counts, on/off switches and two element names.
 * A provider unit can set these from outside on a writer object, as Prodata does when it puts
 * NrOcorrValorIss at -1. Each group method hands ownership of its node to the caller through a
 * unique_ptr.
 */
#pragma once
// TNFSeW_ABRASFv2: the RPS of the ABRASF version 2 layout (2.00 to 2.04), a root Rps holding one
// InfDeclaracaoPrestacaoServico. Municipal writers change the occurrence counts and the few switches below
// in their DefinirPadroes (after this one) or replace single groups; the version switch in GerarXml has the
// last word on NifTomador, EnderecoExterior and the intermediary's municipality.

#include "nfse/provider/core/NFSeWClass.h"

#include <memory>
#include <string>

namespace nfse::provider {

// Every occurrence count with its default: 1 always written, 0 when filled, -1 never.
#define QV_NFSE_ABRASFV2_OCORRENCIAS(X)                                                                        \
  X(SerieRPS, 1) X(TipoRPS, 1) X(Competencia, 1) X(IncentCultural, 1) X(Discriminacao_1, 1)                   \
  X(ExigibilidadeISS, 1) X(CodigoMunic_1, 1) X(OptanteSimplesNacional, 1) X(IssRetido, 1)                     \
  X(ComplTomador, 0) X(FoneTomador, 0) X(EmailTomador, 0) X(ValorPis, 0) X(ValorCofins, 0) X(ValorInss, 0)    \
  X(ValorIr, 0) X(ValorCsll, 0) X(ValorIss, 0) X(OutrasRet, 0) X(Aliquota, 0) X(DescIncond, 0) X(DescCond, 0) \
  X(CodigoCNAE, 0) X(NumProcesso, 0) X(RazaoSocialInterm, 0) X(ValorDeducoes, 0) X(InscEstInter, 0)           \
  X(Endereco, 0) X(UFTomador, 0) X(CepTomador, 0) X(InscMunTomador, 0) X(RegimeEspecialTributacao, 0)         \
  X(RespRetencao, 0) X(MunIncid, 0) X(CodTribMun_1, 0) X(CodigoPaisServico, 0) X(CodigoPaisTomador, 0)        \
  X(ValorCpp, -1) X(DDD, -1) X(TipoTelefone, -1) X(RazaoSocialPrest, -1) X(ValorTotalRecebido, -1)            \
  X(InscEstTomador_1, -1) X(InscEstTomador_2, -1) X(OutrasInformacoes, -1) X(NaturezaOperacao, -1)            \
  X(PercCargaTrib, -1) X(ValorCargaTrib, -1) X(PercCargaTribMun, -1) X(ValorCargaTribMun, -1)                 \
  X(PercCargaTribEst, -1) X(ValorCargaTribEst, -1) X(TipoNota, -1) X(SiglaUF, -1) X(EspDoc, -1)               \
  X(SerieTal, -1) X(FormaPag, -1) X(NumParcelas, -1) X(BaseCalcCRS, -1) X(IrrfInd, -1) X(TipoLogradouro, -1)  \
  X(Logradouro, -1) X(Discriminacao_2, -1) X(AtualizaTomador, -1) X(TomadorExterior, -1) X(CodigoMunic_2, -1) \
  X(CodigoMunicInterm, -1) X(InformacoesComplemetares, -1) X(IdCidade, -1) X(ValTotTrib, -1)                  \
  X(CodTribMun_2, -1) X(Producao, -1) X(ID, -1) X(Token, -1) X(Senha, -1) X(FraseSecreta, -1)                 \
  X(AliquotaPis, -1) X(RetidoPis, -1) X(AliquotaCofins, -1) X(RetidoCofins, -1) X(AliquotaInss, -1)           \
  X(RetidoInss, -1) X(AliquotaIr, -1) X(RetidoIr, -1) X(AliquotaCsll, -1) X(AliquotaCpp, -1)                  \
  X(RetidoCsll, -1) X(RetidoCpp, -1) X(ValorTTS, -1) X(QuantDiarias, -1) X(CodigoNBS, -1)                     \
  X(DataPagamento, -1) X(InfAdicional, -1)

class TNFSeW_ABRASFv2 : public TNFSeWClass {
 public:
  TNFSeW_ABRASFv2(INFSeXProvider& AOwner, TNFSe& ANFSe);
  ~TNFSeW_ABRASFv2() override;

  bool GerarXml() override;

// Pastes the field name onto the prefix and makes the second argument the initialiser, so
// X(ValorCpp, -1) becomes int NrOcorrValorCpp = -1. The counts therefore hold their defaults
// before this class's constructor body runs. A new count is added in the list alone, and a name
// listed twice fails to compile as a duplicate member.
#define QV_NFSE_OCORRENCIA(Nome, Padrao) int NrOcorr##Nome = Padrao;
  QV_NFSE_ABRASFV2_OCORRENCIAS(QV_NFSE_OCORRENCIA)
#undef QV_NFSE_OCORRENCIA
  bool GerarTagServicos = true;
  bool GerarIDDeclaracao = true;
  bool GerarTagRps = true;
  bool GerarTagNifTomador = false;
  bool GerarEnderecoExterior = false;
  // Held as data so that a layout differing only in the element name needs no override: PRODAUB
  // 2.04 sets it to "TomadorServico".
  std::string TagTomador = "Tomador";
  std::string TagIntermediario = "Intermediario";

 protected:
  using No = std::unique_ptr<dfe::TXmlNode>;

  // While a base constructor runs, virtual dispatch does not reach a derived override, so a
  // derived writer's settings take effect only when this is called on the complete object.
  void DefinirPadroes() override;

  virtual std::string ObterNamespaceDeclaracao() { return {}; }
  virtual No GerarGrupoInfDeclaracaoPrestacaoServico();
  virtual No GerarGrupoRps();
  virtual No GerarGrupoIdentificacaoRps();
  virtual No GerarGrupoRpsSubstituido();
  virtual No GerarGrupoServico();
  virtual No GerarGrupoValores();
  virtual No GerarGrupoPrestador();
  virtual No GerarGrupoTomador();
  virtual No GerarGrupoIdentificacaoTomador();
  virtual No GerarGrupoEnderecoTomador();
  virtual No GerarGrupoContatoTomador();
  virtual No GerarGrupoIntermediario();
  virtual No GerarGrupoIdentificacaoIntermediario();
  virtual No GerarGrupoConstrucaoCivil();
  virtual No GerarCampoStatus();
  virtual No GerarCampoTipoRps();
  virtual No GerarGrupoEnderecoExterior();
  // Extensions a municipal writer fills; here they add nothing.
  virtual No GerarGrupoListaServicos() { return nullptr; }
  // Separate from GerarGrupoValores, which has the same signature; overriding the wrong one of the
  // two still compiles. Null is the normal result here, so a caller must accept it.
  virtual No GerarGrupoValoresServico() { return nullptr; }
  virtual No GerarGrupoQuartos() { return nullptr; }
  virtual No GerarGrupoListaItensServico() { return nullptr; }

  // A text element: AdicionarCampo of kind tcStr.
  No Texto(const char* Id, const char* Tag, int Min, int Max, int Ocorrencia, const std::string& Valor,
           const char* Descricao = "");
  // Takes the amount as Currency and, unlike Texto, no length limits, so the caller chooses only
  // the occurrence.
  No Valor(const char* Id, const char* Tag, int Ocorrencia, qv::data::Currency Valor, const char* Descricao = "");
};

}  // namespace nfse::provider
