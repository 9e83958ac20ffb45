#pragma once
// TConfiguracoesCTe: the CT-e sections of the engine's configuration (INI section "CTe"): the
// model and layout the component issues, and the folders of its documents, voidings and events.

#include "engines/cte/ConversaoCTe.h"
#include "engines/core/comp/Configuracoes.h"

#include <string>

namespace cte {

using namespace pcteConversaoCTe;

class TGeralConfCTe : public TGeralConf {
 public:
  explicit TGeralConfCTe(TConfiguracoes& AConfiguracoes) : TGeralConf(AConfiguracoes) {}

  TModeloCTe ModeloDF() const { return modeloDF_; }
  // 57, 64 or 67.
  int ModeloDFCodigo() const { return modeloDFCodigo_; }
  TVersaoCTe VersaoDF() const { return versaoDF_; }
  void SetModeloDF(TModeloCTe valor);
  void SetVersaoDF(TVersaoCTe valor) { versaoDF_ = valor; }

  void Assign(const TGeralConf& DeGeralConf) override;
  void GravarIni(TMemIniFile& AIni) const override;
  void LerIni(const TMemIniFile& AIni) override;

 private:
  TModeloCTe modeloDF_ = moCTe;
  int modeloDFCodigo_ = 57;
  TVersaoCTe versaoDF_ = ve300;
};

class TArquivosConfCTe : public TArquivosConf {
 public:
  explicit TArquivosConfCTe(TConfiguracoes& AConfiguracoes) : TArquivosConf(AConfiguracoes) {}

  bool EmissaoPathCTe = false;
  bool SalvarEvento = false;
  bool SalvarApenasCTeProcessados = false;
  bool NormatizarMunicipios = false;
  std::string PathCTe, PathInu, PathEvento, PathArquivoMunicipios;

  void Assign(const TArquivosConf& DeArquivosConf) override;
  void GravarIni(TMemIniFile& AIni) const override;
  void LerIni(const TMemIniFile& AIni) override;
  // The folders (by default the install root's DFe/CTe/XML, DFe/CTeOS/XML for the CT-e OS) with
  // the configured levels.
  std::string GetPathCTe(dfe::TDateTime Data = 0, const std::string& CNPJ = {}, const std::string& IE = {},
                         int Modelo = 0);
  std::string GetPathInu(dfe::TDateTime Data = 0, const std::string& CNPJ = {}, const std::string& IE = {});
  // With AdicionarLiteral, a sub-folder named after the event.
  std::string GetPathEvento(dfeConversao::TpcnTpEvento tipoEvento, const std::string& CNPJ = {},
                            const std::string& IE = {}, dfe::TDateTime Data = 0);
};

class TConfiguracoesCTe : public TConfiguracoes {
 public:
  explicit TConfiguracoesCTe(TMotorDFe* AOwner = nullptr);

  std::string ResourceName = "CTeServicos";

  TGeralConfCTe& Geral() { return static_cast<TGeralConfCTe&>(TConfiguracoes::Geral()); }
  TArquivosConfCTe& Arquivos() { return static_cast<TArquivosConfCTe&>(TConfiguracoes::Arquivos()); }

 protected:
  std::unique_ptr<TGeralConf> CriarGeralConf() override;
  std::unique_ptr<TArquivosConf> CriarArquivosConf() override;
};

}  // namespace cte
