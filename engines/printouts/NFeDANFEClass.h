#pragma once

// Settings of the DANFE (the A4 printout of an NF-e) and the texts its layouts print inside the
// item description and in the additional-data block.
#include "engines/core/DFeConversaoNFe.h"
#include "engines/printouts/DFeDANFeReport.h"

#include <set>

namespace nfe {
struct TpagCollectionItem;
}

namespace printouts {

using namespace dfeConversao;
using dfeConversaoNFe::TpcnInformacoesDePagamento;

enum TDetVeiculo : std::uint8_t {
  dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie, dv_tpComb, dv_nMotor,
  dv_CMT, dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic, dv_espVeic, dv_VIN, dv_condVeic, dv_cMod,
  dv_cCorDENATRAN, dv_lota, dv_tpRest
};
enum TDetMedicamento : std::uint8_t { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum TDetArmamento : std::uint8_t { da_tpArma, da_nSerie, da_nCano, da_descr };
enum TDetCombustivel : std::uint8_t { dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE };
enum TDetRastro : std::uint8_t { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };

class TNFeDANFEClass : public TDFeDANFeReport {
 public:
  TNFeDANFEClass();
  std::string NomeClasse() const override { return "TNFeDANFEClass"; }

  bool ImprimeDescPorPercentual = false;
  TImprimirUnidQtdeValor ImprimeValor = iuComercial;
  bool ImprimeDetalhamentoEspecifico = true;
  TpcnImprimeDescAcrescItem ImprimeDescAcrescItem = idaiSempre;
  TPosRecibo PosCanhoto = prCabecalho;
  TPosReciboLayout PosCanhotoLayout = prlPadrao;
  bool ExibeResumoCanhoto = true;
  std::string TextoResumoCanhoto;
  bool ExibeCampoFatura = true;
  bool ExibeDadosISSQN = false;
  bool ExibeDadosDocReferenciados = true;
  bool ExibeDadosInscricaoSuframa = true;
  std::set<TDetVeiculo> DetVeiculos;
  std::set<TDetMedicamento> DetMedicamentos;
  std::set<TDetArmamento> DetArmamentos;
  std::set<TDetCombustivel> DetCombustiveis;
  std::set<TDetRastro> DetRastros;
  bool ExpandirDadosAdicionaisAuto = false;
  TpcnInformacoesDePagamento ExibeCampoDePagamento = dfeConversaoNFe::eipNunca;
  bool Etiqueta = false;
  bool FormatarNumeroDocumento = true;

  TpcnPercentualTributos TributosPercentual() const { return tributosPercentual_; }
  void SetTributosPercentual(TpcnPercentualTributos v);
  double TributosPercentualPersonalizado() const { return tributosPercentualPersonalizado_; }
  void SetTributosPercentualPersonalizado(double v);

  std::string ManterinfAdProd(const nfe::TNFe& aNFE, int inItem) const override;
  virtual std::string ManterVeiculos(const nfe::TNFe& aNFE, int inItem) const;
  virtual std::string ManterMedicamentos(const nfe::TNFe& aNFE, int inItem) const;
  virtual std::string ManterArma(const nfe::TNFe& aNFE, int inItem) const;
  virtual std::string ManterCombustivel(const nfe::TNFe& aNFE, int inItem) const;
  virtual std::string ManterRastro(const nfe::TNFe& aNFE, int inItem) const;
  virtual double ManterVDesc(double dQCom, double dVUnCom, double dvDesc) const;
  virtual std::string ManterDocreferenciados(const nfe::TNFe& aNFE) const;
  virtual std::string ManterContingencia(const nfe::TNFe& aNFE) const;
  virtual double ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) const;
  virtual std::string ManterValAprox(const nfe::TNFe& aNFE, int inItem) const;

  bool ManterColunaDesconto(double Value) const;
  std::string ManterProtocolo(const nfe::TNFe& aNFE) const;
  std::string ManterSuframa(const nfe::TNFe& aNFE) const;
  std::string ManterPagamentos(const nfe::TNFe& aNFE) const;
  std::string ManterInformacoesDadosAdicionais(const nfe::TNFe& aNFE) const;

 private:
  TpcnPercentualTributos tributosPercentual_ = ptValorProdutos;
  double tributosPercentualPersonalizado_ = 0;
};

}  // namespace printouts
