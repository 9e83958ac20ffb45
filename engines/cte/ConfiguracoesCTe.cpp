/*
 * Keeps the CT-e part of the component's settings: copies it between configurations, stores it in
 * an INI section, and turns it into the folders for documents, voidings and events. The Assign,
 * GravarIni and LerIni overrides run their base method first, then handle the fields added here. A
 * folder request fills in a default under the install root when no path is configured, then leaves
 * the remaining levels to the base class.
 */
#include "engines/cte/ConfiguracoesCTe.h"

#include "engines/core/comp/MemIniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Inteiro.h"

#include <filesystem>

namespace cte {

TConfiguracoesCTe::TConfiguracoesCTe(TMotorDFe* AOwner) : TConfiguracoes(AOwner, "CTe") {}

// TConfiguracoesCTe::Geral() and Arquivos() static_cast what the base holds, so both factories
// must go on returning the CT-e classes or a type derived from them.
std::unique_ptr<TGeralConf> TConfiguracoesCTe::CriarGeralConf() { return std::make_unique<TGeralConfCTe>(*this); }
std::unique_ptr<TArquivosConf> TConfiguracoesCTe::CriarArquivosConf() {
  return std::make_unique<TArquivosConfCTe>(*this);
}

// Model and numeric code change together here; assigning modeloDF_ alone would leave
// ModeloDFCodigo() on the old model. Text that is not a number gives code 0.
void TGeralConfCTe::SetModeloDF(TModeloCTe valor) {
  modeloDF_ = valor;
  modeloDFCodigo_ = qv::text::LeInteiro<int>(ModeloCTeToStr(valor)).value_or(0);
}

void TGeralConfCTe::Assign(const TGeralConf& DeGeralConf) {
  TGeralConf::Assign(DeGeralConf);
  // A source of another class passes on just the base settings, and the CT-e fields here keep
  // their values.
  if (const auto* c = dynamic_cast<const TGeralConfCTe*>(&DeGeralConf)) {
    SetModeloDF(c->modeloDF_);
    versaoDF_ = c->versaoDF_;
  }
}

void TGeralConfCTe::GravarIni(TMemIniFile& AIni) const {
  TGeralConf::GravarIni(AIni);
  // Stores the enum's own number, not the fiscal code, so renumbering TModeloCTe or TVersaoCTe
  // would change the meaning of INI files already written.
  AIni.WriteInteger(fpConfiguracoes.SessaoIni, "ModeloDF", modeloDF_);
  AIni.WriteInteger(fpConfiguracoes.SessaoIni, "VersaoDF", versaoDF_);
}

void TGeralConfCTe::LerIni(const TMemIniFile& AIni) {
  TGeralConf::LerIni(AIni);
  const int m = AIni.ReadInteger(fpConfiguracoes.SessaoIni, "ModeloDF", modeloDF_);
  const int v = AIni.ReadInteger(fpConfiguracoes.SessaoIni, "VersaoDF", versaoDF_);
  // The range checks come before the casts: a number outside the enum is ignored and the current
  // setting stays.
  if (m >= moCTe && m <= moCTeOS) SetModeloDF(static_cast<TModeloCTe>(m));
  if (v >= ve200 && v <= ve400) versaoDF_ = static_cast<TVersaoCTe>(v);
}

void TArquivosConfCTe::Assign(const TArquivosConf& DeArquivosConf) {
  TArquivosConf::Assign(DeArquivosConf);
  if (const auto* c = dynamic_cast<const TArquivosConfCTe*>(&DeArquivosConf)) {
    EmissaoPathCTe = c->EmissaoPathCTe;
    SalvarEvento = c->SalvarEvento;
    SalvarApenasCTeProcessados = c->SalvarApenasCTeProcessados;
    NormatizarMunicipios = c->NormatizarMunicipios;
    PathCTe = c->PathCTe;
    PathInu = c->PathInu;
    PathEvento = c->PathEvento;
    PathArquivoMunicipios = c->PathArquivoMunicipios;
  }
}

void TArquivosConfCTe::GravarIni(TMemIniFile& AIni) const {
  TArquivosConf::GravarIni(AIni);
  const std::string& s = fpConfiguracoes.SessaoIni;
  AIni.WriteBool(s, "SalvarApenasCTeProcessados", SalvarApenasCTeProcessados);
  AIni.WriteBool(s, "EmissaoPathCTe", EmissaoPathCTe);
  AIni.WriteBool(s, "SalvarEvento", SalvarEvento);
  AIni.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  AIni.WriteString(s, "PathCTe", PathCTe);
  AIni.WriteString(s, "PathInu", PathInu);
  AIni.WriteString(s, "PathEvento", PathEvento);
  AIni.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TArquivosConfCTe::LerIni(const TMemIniFile& AIni) {
  TArquivosConf::LerIni(AIni);
  const std::string& s = fpConfiguracoes.SessaoIni;
  // The current value is the default in these reads, so a missing key changes nothing. The key
  // names must match those in GravarIni.
  SalvarApenasCTeProcessados = AIni.ReadBool(s, "SalvarApenasCTeProcessados", SalvarApenasCTeProcessados);
  EmissaoPathCTe = AIni.ReadBool(s, "EmissaoPathCTe", EmissaoPathCTe);
  SalvarEvento = AIni.ReadBool(s, "SalvarEvento", SalvarEvento);
  NormatizarMunicipios = AIni.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  PathCTe = AIni.ReadString(s, "PathCTe", PathCTe);
  PathInu = AIni.ReadString(s, "PathInu", PathInu);
  PathEvento = AIni.ReadString(s, "PathEvento", PathEvento);
  PathArquivoMunicipios = AIni.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

namespace {

// A folder not configured is the install root's: DFe/CTe/XML (DFe/CTeOS/XML for the CT-e OS),
// made with the install tree.
std::string OuPadrao(const std::string& pasta, const char* tipo, const char* sub) {
  // A configured folder is used whole, without tipo, XML or sub.
  if (!pasta.empty()) return pasta;
  std::filesystem::path p = qv::os::InstallRoot::DFe() / tipo / "XML";
  // Appending an empty path would leave a trailing separator, so an empty sub is skipped.
  if (*sub) p /= sub;
  return p.string();
}

}  // namespace

std::string TArquivosConfCTe::GetPathCTe(dfe::TDateTime Data, const std::string& CNPJ, const std::string& IE,
                                         int Modelo) {
  const std::string modelo = Modelo == 64 ? "GTVe" : Modelo == 67 ? "CTeOS" : Modelo == 57 ? "CTe" : "";
  // With PathCTe empty, model 57 starts from DFe/CTe/XML/CTe and model 67 from DFe/CTeOS/XML;
  // model 64 shares the folder of 57 and differs by its "GTVe" literal.
  const std::string pasta = Modelo == 67 ? OuPadrao(PathCTe, "CTeOS", "") : OuPadrao(PathCTe, "CTe", "CTe");
  return GetPath(pasta, "CTe", CNPJ, IE, Data, modelo);
}

std::string TArquivosConfCTe::GetPathInu(dfe::TDateTime Data, const std::string& CNPJ, const std::string& IE) {
  return GetPath(OuPadrao(PathInu, "CTe", ""), "Inu", CNPJ, IE, Data);
}

std::string TArquivosConfCTe::GetPathEvento(dfeConversao::TpcnTpEvento tipoEvento, const std::string& CNPJ,
                                            const std::string& IE, dfe::TDateTime Data) {
  return GetPathEventoDFe(OuPadrao(PathEvento, "CTe", ""), tipoEvento, CNPJ, IE, Data);
}

}  // namespace cte
