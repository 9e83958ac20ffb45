#include "engines/nfe/ConfiguracoesNFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/comp/MemIniFile.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdio>

namespace nfe {

namespace detail_conf {

constexpr const char* kPrefixoProtegido = "PROT:";

int NumeroDoTexto(const std::string& texto) {
  const std::string digitos = std::string(qv::text::Apara(texto));
  if (digitos.empty() || digitos.size() > 9) return 0;
  for (char c : digitos)
    if (c < '0' || c > '9') return 0;
  return qv::text::LeInteiro<int>(digitos).value_or(0);
}

// The tree's in-memory INI seen through the NF-e sections' INI interface.
class IniDaArvore : public IIniConfiguracao {
 public:
  explicit IniDaArvore(TMemIniFile* escrita, const TMemIniFile& leitura) : escrita_(escrita), leitura_(leitura) {}
  std::string ReadString(const std::string& s, const std::string& k, const std::string& padrao) override {
    return leitura_.ReadString(s, k, padrao);
  }
  void WriteString(const std::string& s, const std::string& k, const std::string& v) override {
    if (escrita_) escrita_->WriteString(s, k, v);
  }
  int ReadInteger(const std::string& s, const std::string& k, int padrao) override {
    return leitura_.ReadInteger(s, k, padrao);
  }
  void WriteInteger(const std::string& s, const std::string& k, int v) override {
    if (escrita_) escrita_->WriteInteger(s, k, v);
  }
  bool ReadBool(const std::string& s, const std::string& k, bool padrao) override {
    return leitura_.ReadBool(s, k, padrao);
  }
  void WriteBool(const std::string& s, const std::string& k, bool v) override {
    if (escrita_) escrita_->WriteBool(s, k, v);
  }

 private:
  TMemIniFile* escrita_;
  const TMemIniFile& leitura_;
};

}  // namespace detail_conf

TConfiguracoesNFe::TConfiguracoesNFe(TMotorDFe* AOwner) : TConfiguracoes(AOwner, "NFe") {}

std::unique_ptr<TGeralConf> TConfiguracoesNFe::CriarGeralConf() { return std::make_unique<TGeralConfNFe>(*this); }

std::unique_ptr<TArquivosConf> TConfiguracoesNFe::CriarArquivosConf() {
  return std::make_unique<TArquivosConfNFe>(*this);
}

void TGeralConfNFe::Assign(const TGeralConf& DeGeralConf) {
  TGeralConf::Assign(DeGeralConf);
  if (const auto* nfe = dynamic_cast<const TGeralConfNFe*>(&DeGeralConf)) Assign(*nfe);
}

void TGeralConfNFe::GravarIni(TMemIniFile& AIni) const {
  TGeralConf::GravarIni(AIni);
  detail_conf::IniDaArvore ini(&AIni, AIni);
  auto* conf = dynamic_cast<TConfiguracoesNFe*>(&fpConfiguracoes);
  GravarIni(ini, fpConfiguracoes.SessaoIni, conf ? conf->Protecao : nullptr);
}

void TGeralConfNFe::LerIni(const TMemIniFile& AIni) {
  TGeralConf::LerIni(AIni);
  detail_conf::IniDaArvore ini(nullptr, AIni);
  auto* conf = dynamic_cast<TConfiguracoesNFe*>(&fpConfiguracoes);
  LerIni(ini, fpConfiguracoes.SessaoIni, conf ? conf->Protecao : nullptr);
}

void TArquivosConfNFe::Assign(const TArquivosConfNFe& origem) {
  EmissaoPathNFe = origem.EmissaoPathNFe;
  SalvarEvento = origem.SalvarEvento;
  SalvarApenasNFeProcessadas = origem.SalvarApenasNFeProcessadas;
  NormatizarMunicipios = origem.NormatizarMunicipios;
  PathNFe = origem.PathNFe;
  PathInu = origem.PathInu;
  PathEvento = origem.PathEvento;
  PathArquivoMunicipios = origem.PathArquivoMunicipios;
}

void TArquivosConfNFe::Assign(const TArquivosConf& DeArquivosConf) {
  TArquivosConf::Assign(DeArquivosConf);
  if (const auto* nfe = dynamic_cast<const TArquivosConfNFe*>(&DeArquivosConf)) Assign(*nfe);
}

void TArquivosConfNFe::GravarIni(TMemIniFile& AIni) const {
  TArquivosConf::GravarIni(AIni);
  detail_conf::IniDaArvore ini(&AIni, AIni);
  GravarIni(ini, fpConfiguracoes.SessaoIni);
}

void TArquivosConfNFe::LerIni(const TMemIniFile& AIni) {
  TArquivosConf::LerIni(AIni);
  detail_conf::IniDaArvore ini(nullptr, AIni);
  LerIni(ini, fpConfiguracoes.SessaoIni);
}

std::string TArquivosConfNFe::GetPathNFe(dfe::TDateTime Data, const std::string& CNPJ, const std::string& IE,
                                         int Modelo) {
  const std::string modelo = Modelo == 65 ? "NFCe" : (Modelo == 55 ? "NFe" : std::string{});
  return GetPath(PathNFe, modelo.empty() ? "NFe" : modelo, CNPJ, IE, Data, modelo);
}

std::string TArquivosConfNFe::GetPathEvento(dfeConversao::TpcnTpEvento tipoEvento, const std::string& CNPJ,
                                            const std::string& IE, dfe::TDateTime Data) {
  return GetPathEventoDFe(PathEvento, tipoEvento, CNPJ, IE, Data);
}

std::string TArquivosConfNFe::GetPathInu(dfe::TDateTime Data, const std::string& CNPJ, const std::string& IE) {
  return GetPath(PathInu, "Inu", CNPJ, IE, Data);
}

void TGeralConfNFe::SetModeloDF(TpcnModeloDF valor) {
  modeloDF_ = valor;
  modeloDFCodigo_ = detail_conf::NumeroDoTexto(ModeloDFToStr(valor));
}

void TGeralConfNFe::SetIdCSC(const std::string& valor) {
  if (valor == idCSC_) return;
  char texto[16];
  std::snprintf(texto, sizeof texto, "%06d", detail_conf::NumeroDoTexto(valor));
  idCSC_ = texto;
}

void TGeralConfNFe::SetCSC(const std::string& valor) {
  if (valor == csc_) return;
  csc_ = std::string(qv::text::Apara(valor));
}

void TGeralConfNFe::Assign(const TGeralConfNFe& origem) {
  SetModeloDF(origem.modeloDF_);
  SetVersaoDF(origem.versaoDF_);
  AtualizarXMLCancelado = origem.AtualizarXMLCancelado;
  SetIdCSC(origem.idCSC_);
  SetCSC(origem.csc_);
  VersaoQrCode = origem.VersaoQrCode;
  CamposFatObrigatorios = origem.CamposFatObrigatorios;
  ForcarGerarTagRejeicao938 = origem.ForcarGerarTagRejeicao938;
  ForcarGerarTagRejeicao906 = origem.ForcarGerarTagRejeicao906;
}

void TGeralConfNFe::GravarIni(IIniConfiguracao& ini, const std::string& secao, IProtecaoSegredo* protecao) const {
  ini.WriteString(secao, "IdCSC", idCSC_);
  if (protecao != nullptr)
    ini.WriteString(secao, "CSC", detail_conf::kPrefixoProtegido + protecao->Proteger(csc_));
  ini.WriteInteger(secao, "ModeloDF", modeloDF_);
  ini.WriteInteger(secao, "VersaoDF", versaoDF_);
  ini.WriteBool(secao, "AtualizarXMLCancelado", AtualizarXMLCancelado);
  ini.WriteInteger(secao, "VersaoQRCode", VersaoQrCode);
  ini.WriteBool(secao, "CamposFatObrigatorios", CamposFatObrigatorios);
  ini.WriteInteger(secao, "TagNT2018005", ForcarGerarTagRejeicao938);
  ini.WriteInteger(secao, "ForcarGerarTagRejeicao906", ForcarGerarTagRejeicao906);
}

void TGeralConfNFe::LerIni(IIniConfiguracao& ini, const std::string& secao, IProtecaoSegredo* protecao) {
  SetIdCSC(ini.ReadString(secao, "IdCSC", idCSC_));
  const std::string csc = ini.ReadString(secao, "CSC", "");
  const std::string prefixo = detail_conf::kPrefixoProtegido;
  if (csc.rfind(prefixo, 0) == 0) {
    if (protecao != nullptr) SetCSC(protecao->Desproteger(csc.substr(prefixo.size())));
  } else if (!csc.empty()) {
    SetCSC(csc);
  }
  const auto ordinal = [&ini, &secao](const char* chave, int atual, int maximo) {
    const int v = ini.ReadInteger(secao, chave, atual);
    return v >= 0 && v <= maximo ? v : atual;
  };
  SetModeloDF(static_cast<TpcnModeloDF>(ordinal("ModeloDF", modeloDF_, TpcnModeloDF::moNFCe)));
  SetVersaoDF(static_cast<TpcnVersaoDF>(ordinal("VersaoDF", versaoDF_, TpcnVersaoDF::ve400)));
  AtualizarXMLCancelado = ini.ReadBool(secao, "AtualizarXMLCancelado", AtualizarXMLCancelado);
  VersaoQrCode = static_cast<TpcnVersaoQrCode>(ordinal("VersaoQRCode", VersaoQrCode, TpcnVersaoQrCode::veqr200));
  CamposFatObrigatorios = ini.ReadBool(secao, "CamposFatObrigatorios", CamposFatObrigatorios);
  ForcarGerarTagRejeicao938 =
      static_cast<TForcarGeracaoTag>(ordinal("TagNT2018005", ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSempre));
  ForcarGerarTagRejeicao906 = static_cast<TForcarGeracaoTag>(
      ordinal("ForcarGerarTagRejeicao906", ForcarGerarTagRejeicao906, TForcarGeracaoTag::fgtSempre));
}

void TArquivosConfNFe::GravarIni(IIniConfiguracao& ini, const std::string& secao) const {
  ini.WriteBool(secao, "SalvarEvento", SalvarEvento);
  ini.WriteBool(secao, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
  ini.WriteBool(secao, "EmissaoPathNFe", EmissaoPathNFe);
  ini.WriteBool(secao, "NormatizarMunicipios", NormatizarMunicipios);
  ini.WriteString(secao, "PathNFe", PathNFe);
  ini.WriteString(secao, "PathInu", PathInu);
  ini.WriteString(secao, "PathEvento", PathEvento);
  ini.WriteString(secao, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TArquivosConfNFe::LerIni(IIniConfiguracao& ini, const std::string& secao) {
  SalvarEvento = ini.ReadBool(secao, "SalvarEvento", SalvarEvento);
  SalvarApenasNFeProcessadas = ini.ReadBool(secao, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
  EmissaoPathNFe = ini.ReadBool(secao, "EmissaoPathNFe", EmissaoPathNFe);
  NormatizarMunicipios = ini.ReadBool(secao, "NormatizarMunicipios", NormatizarMunicipios);
  PathNFe = ini.ReadString(secao, "PathNFe", PathNFe);
  PathInu = ini.ReadString(secao, "PathInu", PathInu);
  PathEvento = ini.ReadString(secao, "PathEvento", PathEvento);
  PathArquivoMunicipios = ini.ReadString(secao, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TConfiguracoesNFe::Assign(const TConfiguracoesNFe& origem) {
  Geral().Assign(origem.Geral());
  Arquivos().Assign(origem.Arquivos());
}

void TConfiguracoesNFe::GravarIni(IIniConfiguracao& ini, IProtecaoSegredo* protecao) const {
  Geral().GravarIni(ini, SessaoIni, protecao);
  Arquivos().GravarIni(ini, SessaoIni);
}

void TConfiguracoesNFe::LerIni(IIniConfiguracao& ini, IProtecaoSegredo* protecao) {
  Geral().LerIni(ini, SessaoIni, protecao);
  Arquivos().LerIni(ini, SessaoIni);
}

}  // namespace nfe
