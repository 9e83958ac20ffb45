#pragma once
// The SAT component's two configuration sub-components: the issuer data, code page and schema put
// into new sales (TSATConfig), and the folders and names of the files it saves
// (TSATConfigArquivos, with CalcPath, the folder of one document).

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/ssl/DFeSSLTypes.h"

#include <cstdint>
#include <string>

namespace sat {

class TMotorSAT;

class TSATConfig {
 public:
  explicit TSATConfig(TMotorSAT& AOwner) : FOwner(AOwner) {}
  void Clear();

  double infCFe_versaoDadosEnt = 0.07;
  std::string ide_CNPJ;
  int ide_numeroCaixa = 0;
  dfeConversao::TpcnTipoAmbiente ide_tpAmb = dfeConversao::taHomologacao;
  std::string emit_CNPJ, emit_IE, emit_IM;
  dfeConversao::TpcnRegTrib emit_cRegTrib = dfeConversao::RTSimplesNacional;
  dfeConversao::TpcnRegTribISSQN emit_cRegTribISSQN = dfeConversao::RTISSMicroempresaMunicipal;
  dfeConversao::TpcnindRatISSQN emit_indRatISSQN = dfeConversao::irSim;
  std::string ArqSchema;

  bool EhUTF8() const { return FPaginaDeCodigo == 65001; }
  void SetEhUTF8(bool v);
  std::uint16_t PaginaDeCodigo() const { return FPaginaDeCodigo; }
  void SetPaginaDeCodigo(std::uint16_t v) { FPaginaDeCodigo = v; }
  TSSLXmlSignLib XmlSignLib() const { return FXmlSignLib; }
  void SetXmlSignLib(TSSLXmlSignLib v);

 private:
  TMotorSAT& FOwner;
  std::uint16_t FPaginaDeCodigo = 0;
  TSSLXmlSignLib FXmlSignLib = TSSLXmlSignLib::xsNone;
};

class TSATConfigArquivos {
 public:
  explicit TSATConfigArquivos(TMotorSAT& AOwner) : FOwner(AOwner) {}
  void Clear();

  bool SalvarCFe = false, SalvarCFeCanc = false, SalvarEnvio = false;
  bool SepararPorCNPJ = false, SepararPorModelo = false, SepararPorAno = false;
  bool SepararPorMes() const { return FSepararPorMes; }
  void SetSepararPorMes(bool v);
  bool SepararPorDia() const { return FSepararPorDia; }
  void SetSepararPorDia(bool v);

  // An empty folder reads as the program's folder followed by the default name, which is kept.
  const std::string& PastaCFeVenda();
  void SetPastaCFeVenda(const std::string& v);
  const std::string& PastaCFeCancelamento();
  void SetPastaCFeCancelamento(const std::string& v);
  const std::string& PastaEnvio();
  void SetPastaEnvio(const std::string& v);
  std::string PrefixoArqCFe = "AD";
  std::string PrefixoArqCFeCanc = "ADC";

  // Ends with a path delimiter; a date of exactly 0 means now when a date option is on.
  std::string CalcPath(const std::string& APath, const std::string& CNPJ, dfe::TDateTime Data);

 private:
  TMotorSAT& FOwner;
  bool FSepararPorMes = false, FSepararPorDia = false;
  std::string FPastaCFeVenda, FPastaCFeCancelamento, FPastaEnvio;
};

}  // namespace sat
