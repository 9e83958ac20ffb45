/*
 * Holds the NFS-e settings of an engine, saves and loads them in one INI section, and turns a
 * municipality code into a provider. Setting the code reads that town's section from the registry
 * text the owning component loads, fills name, state, provider and version, and then asks the
 * component to build the provider. Four credentials pass through Proteger on saving and
 * Desproteger on loading, both under a key file shared by every process of the installation. The
 * general and file settings both reach the component through their owner, and without one they
 * only store values.
 */
#include "nfse/provider/core/ConfiguracoesNFSe.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/MotorDFe.h"
#include "nfse/common/Municipios.h"
#include "platform/data/Base64.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;

namespace nfse::provider {

namespace {

// Both the general and the file settings write under this section, so a key name used by one must
// not be taken by the other.
constexpr const char* kSecao = "NFSe";
// The constructor registers the built-in registry under this name and gives the same name to
// WebServices as its resource; the two uses must agree.
constexpr const char* kRecurso = "NFSeXServicos";

// ---- The credentials' protected form ------------------------------------------------------------------
// "AES:" and the Base64 of a 12-byte nonce, the cipher text and its 16-byte tag, under a 32-byte key kept
// in a file of the install root that only its owner may read. The first save draws the key.

constexpr std::string_view kMarca = "AES:";

// In the install root, which the program's user may write (the program's own folder may be read-only).
std::string ArquivoChave() {
  // A failure to create the folder is not reported here. It shows up in LerOuCriarChave, where
  // opening the temporary file then fails and raises.
  std::error_code ec;
  fs::create_directories(qv::os::InstallRoot::Conf(), ec);
  return (qv::os::InstallRoot::Conf() / "MotorNFSeX.chave").string();
}

// Returns the 32-byte key, drawing it when no usable file exists. The mutex orders the threads of
// this process, and the link further down settles the race between processes. It raises when no
// key can be read back at the end.
std::string LerOuCriarChave() {
  static std::mutex trava;
  std::lock_guard<std::mutex> g(trava);
  const std::string nome = ArquivoChave();
  // A file of any length other than 32 bytes counts as no key. Such a file is not replaced either,
  // because link refuses an existing name, so the call then ends in the last exception.
  auto ler = [&nome]() -> std::string {
    std::ifstream in(nome, std::ios::binary);
    std::string k((std::istreambuf_iterator<char>(in)), {});
    return k.size() == 32 ? k : std::string();
  };
  if (std::string k = ler(); !k.empty()) return k;
  std::string k(32, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), 32) != 1)
    throw dfe::EDFeException("Não foi possível gerar a chave de proteção das credenciais.");
  // Written aside and linked into place, so two processes starting together end up with the same key.
  const std::string temp = nome + "." + std::to_string(::getpid()) + ".tmp";
  // The process id in the name keeps processes apart, and O_TRUNC empties a leftover from an
  // earlier process that had the same id. The mode gives read and write to the owner alone from
  // the moment the file is created.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
  if (fd < 0) throw dfe::EDFeException("Não foi possível gravar a chave de proteção: " + nome);
  // A short write leaves ok false, so a partial key is never linked under the final name.
  const bool ok = ::write(fd, k.data(), k.size()) == static_cast<ssize_t>(k.size());
  ::close(fd);
  // Unlike rename, link fails when the target exists, so a key already in use is not overwritten.
  // The result can be ignored because the read that follows decides.
  if (ok) (void)::link(temp.c_str(), nome.c_str());
  ::unlink(temp.c_str());
  // The key returned is the one on disk, which may be another process's and not the k drawn above.
  // Returning k instead could encrypt credentials under a key nobody keeps.
  if (std::string lida = ler(); !lida.empty()) return lida;
  throw dfe::EDFeException("Não foi possível gravar a chave de proteção: " + nome);
}

// Lets unique_ptr free the cipher context on each return and each exception.
struct LiberaCtx {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// An empty credential stays empty, without mark, and needs no key. Otherwise the text grows by 28
// bytes before Base64: "senha" has 5 bytes, gives 12 + 5 + 16 = 33, then 44 Base64 characters, and
// 48 with the mark.
std::string Proteger(const std::string& claro) {
  if (claro.empty()) return {};
  const std::string chave = LerOuCriarChave();
  std::array<unsigned char, 12> iv{};
  RAND_bytes(iv.data(), static_cast<int>(iv.size()));
  std::unique_ptr<EVP_CIPHER_CTX, LiberaCtx> ctx(EVP_CIPHER_CTX_new());
  std::string saida(reinterpret_cast<const char*>(iv.data()), iv.size());
  // The 16 extra bytes are spare room for the cipher calls. GCM yields as many bytes as it takes,
  // and the resize below cuts the buffer to n + f.
  std::string cifra(claro.size() + 16, '\0');
  int n = 0, f = 0;
  auto* dst = reinterpret_cast<unsigned char*>(cifra.data());
  unsigned char tag[16];
  // The order is fixed: the tag exists only after the final step. Any failing step raises, so a
  // credential is never returned in plain form to be saved.
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                         reinterpret_cast<const unsigned char*>(chave.data()), iv.data()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(claro.data()),
                        static_cast<int>(claro.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), dst + n, &f) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, tag) != 1)
    throw dfe::EDFeException("Não foi possível proteger a credencial.");
  cifra.resize(static_cast<std::size_t>(n + f));
  saida += cifra;
  saida.append(reinterpret_cast<const char*>(tag), 16);
  return std::string(kMarca) + qv::data::base64::Encode(saida);
}

// A value without the mark is a plain value of an older file and is taken as it is; a damaged one or
// one under another installation's key reads as empty, so the user types it again.
std::string Desproteger(const std::string& guardado) {
  if (!guardado.starts_with(kMarca)) return guardado;
  const auto bytes = qv::data::base64::Decode(std::string_view(guardado).substr(kMarca.size()));
  // 28 is the 12-byte nonce plus the 16-byte tag. Anything shorter would make tam negative and the
  // copy of the tag read outside the buffer.
  if (!bytes || bytes->size() < 28) return {};
  // This may create a key when the file is gone. Values saved under the lost key then fail the tag
  // check and read as empty.
  const std::string chave = LerOuCriarChave();
  const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
  // With 33 bytes tam is 5: the nonce takes bytes 0 to 11, the cipher text 12 to 16 and the tag 17
  // to 32.
  const int tam = static_cast<int>(bytes->size() - 28);
  std::string claro(static_cast<std::size_t>(tam) + 16, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(claro.data());
  std::unique_ptr<EVP_CIPHER_CTX, LiberaCtx> ctx(EVP_CIPHER_CTX_new());
  int n = 0, f = 0;
  unsigned char tag[16];
  std::copy(b + 12 + tam, b + 28 + tam, tag);
  // The tag must be set before the final step, which compares it. What DecryptUpdate wrote is
  // unverified until then, so a failure drops the whole buffer and returns an empty string.
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                         reinterpret_cast<const unsigned char*>(chave.data()), b) != 1 ||
      EVP_DecryptUpdate(ctx.get(), dst, &n, b + 12, tam) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), dst + n, &f) != 1)
    return {};
  claro.resize(static_cast<std::size_t>(n + f));
  return claro;
}

// Adds the slash only when missing: "a" and "a/" both give "a/". An empty path becomes "/".
std::string ComDelimitador(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// The error_code form keeps a failed creation from throwing, and the path is returned either way.
std::string CriarPasta(const std::string& pasta) {
  std::error_code ec;
  fs::create_directories(pasta, ec);
  return pasta;
}

// Writes the registry as INI text, one section per municipality named by its IBGE code, which is
// the section name LerParamsMunicipio looks up.
std::string MontarRegistro() {
  std::string t;
  t.reserve(400000);
  t += "; Municípios do IBGE e o provedor de NFS-e de cada um.\r\n"
       "; A chave \"Params\": pares Chave:valor separados por \"|\"; uma chave booleana vai sem valor (Chave:).\r\n"
       "; Os endereços dos serviços são dados da instalação, no arquivo indicado em IniServicos.\r\n";
  for (const auto& m : nfse::common::Municipios()) {
    const std::string codigo = std::to_string(m.codigoIBGE);
    t += "\r\n[" + codigo + "]\r\nNome=" + qv::text::RetirarAcentos(m.nome) + "\r\nUF=" + m.UF + "\r\n";
    // The empty Provedor in the last branch still matters: together with Nome it lets the lookup
    // tell a known town without provider from an unknown code. Where Versao is missing, the lookup
    // takes "1.00".
    if (codigo == "3163201")
      t += "Provedor=Futurize\r\nVersao=2.02\r\n";
    else if (codigo == "3205002")
      t += "Provedor=SmarAPD\r\nVersao=2.04\r\nParams=SubVersao:1\r\n";
    else
      t += "Provedor=\r\n";
  }
  return t;
}

}  // namespace

// The text is built on the first call and lives until the program ends, so the reference stays
// valid. Initialisation of a local static is thread-safe.
const std::string& RegistroEmbutido() {
  static const std::string texto = MontarRegistro();
  return texto;
}

// ---- TGeralConfNFSe -------------------------------------------------------------------------------------

TGeralConfNFSe::TGeralConfNFSe(TConfiguracoes& AConfiguracoes) : TGeralConf(AConfiguracoes) {}

// The code is stored before the lookup, which builds the section name from the field. It stays
// stored even when the lookup raises.
void TGeralConfNFSe::SetCodigoMunicipio(int Value) {
  FCodigoMunicipio = Value;
  if (Value != 0) LerParamsMunicipio();
}

// Without an owner that implements TComponenteConfiguradoNFSe there is no registry to read, and
// the code alone is kept.
void TGeralConfNFSe::LerParamsMunicipio() {
  auto* componente = dynamic_cast<TComponenteConfiguradoNFSe*>(fpConfiguracoes.Owner());
  if (componente == nullptr) return;
  componente->LerCidades();
  // Parsed again only when the component loaded another text.
  if (const auto& linhas = componente->TextoCidades(); linhas != FLinhasLidas) {
    // The copy is what the next lookup compares with, so changing towns does not parse the whole
    // registry again.
    FLinhasLidas = linhas;
    FPIniParams.SetStrings(FLinhasLidas);
  }
  const std::string secao = std::to_string(FCodigoMunicipio);
  FxMunicipio = FPIniParams.ReadString(secao, "Nome");
  // An installation's file saved in the single-byte code page of Windows still names its towns rightly.
  if (!qv::text::Utf8Valido(FxMunicipio)) FxMunicipio = qv::text::Windows1252ParaUtf8(FxMunicipio);
  FxUF = FPIniParams.ReadString(secao, "UF");
  FxProvedor = FPIniParams.ReadString(secao, "Provedor");
  bool ok = false;
  Versao = NFSeXConversao::StrToVersaoNFSe(ok, FPIniParams.ReadString(secao, "Versao", "1.00"));
  // A name without provider means a listed town that nobody serves. An unlisted code has no name
  // either and falls through to the later check. The national layout skips this error because it
  // needs no provider of the town.
  if (!FxMunicipio.empty() && FxProvedor.empty() && LayoutNFSe == lnfsProvedor)
    throw dfe::EDFeException("CodIBGE/Município: [" + secao + "/" + FxMunicipio +
                                 "] não está associado a nenhum Provedor.");
  Provedor = NFSeXConversao::StrToProvedor(FxProvedor);
  // The national layout overrides whatever provider and version the town's section gave, so even
  // an unlisted code passes the next check.
  if (LayoutNFSe == lnfsPadraoNacionalv1) {
    FxProvedor = "PadraoNacional";
    Versao = ve100;
    Provedor = proPadraoNacional;
  }
  if (Provedor == proNenhum) throw dfe::EDFeException("Código do Município [" + secao + "] não Encontrado.");
  // SetProvider builds from Provedor and Versao, so both must be final here. FLayout is then taken
  // from the new provider, or stays as it was when none was built.
  componente->SetProvider();
  if (const auto& p = componente->Provider()) FLayout = p->ConfigGeral().Layout;
}

// Settings of another type give only their base part; the cast decides.
void TGeralConfNFSe::Assign(const TGeralConf& DeGeralConf) {
  TGeralConf::Assign(DeGeralConf);
  const auto* d = dynamic_cast<const TGeralConfNFSe*>(&DeGeralConf);
  if (d == nullptr) return;
  Versao = d->Versao;
  FxProvedor = d->FxProvedor;
  FxMunicipio = d->FxMunicipio;
  FxUF = d->FxUF;
  CNPJPrefeitura = d->CNPJPrefeitura;
  ConsultaLoteAposEnvio = d->ConsultaLoteAposEnvio;
  ConsultaAposCancelar = d->ConsultaAposCancelar;
  MontarPathSchema = d->MontarPathSchema;
  FLayout = d->FLayout;
  LayoutNFSe = d->LayoutNFSe;
  Assinaturas = d->Assinaturas;
  FormatoDiscriminacao = d->FormatoDiscriminacao;
  Emitente = d->Emitente;
  // Comes last because the lookup reads LayoutNFSe and recomputes version, provider, name and
  // state. With code 0 no lookup runs and the values copied above stand.
  SetCodigoMunicipio(d->FCodigoMunicipio);
}

// One list drives both saving and loading, so a field added here is handled in both. Each name
// must be a member of TDadosEmitente and also forms its key, as in "Emitente.Dados.CEP".
#define QV_NFSE_DADOS_EMITENTE(X)                                                                          \
  X(NomeFantasia) X(InscricaoEstadual) X(Endereco) X(Numero) X(CEP) X(Bairro) X(Complemento) X(Municipio) \
  X(UF) X(CodigoMunicipio) X(Telefone) X(Email)

void TGeralConfNFSe::GravarIni(TMemIniFile& AIni) const {
  TGeralConf::GravarIni(AIni);
  const std::string s = kSecao;
  AIni.WriteInteger(s, "CodigoMunicipio", FCodigoMunicipio);
  AIni.WriteString(s, "CNPJPrefeitura", CNPJPrefeitura);
  AIni.WriteBool(s, "ConsultaLoteAposEnvio", ConsultaLoteAposEnvio);
  AIni.WriteBool(s, "ConsultaAposCancelar", ConsultaAposCancelar);
  AIni.WriteBool(s, "MontarPathSchema", MontarPathSchema);
  // The enumerations are saved as their integer values, so reordering their members would change
  // the meaning of files already saved.
  AIni.WriteInteger(s, "LayoutNFSe", LayoutNFSe);
  AIni.WriteInteger(s, "Assinaturas", Assinaturas);
  AIni.WriteInteger(s, "FormatoDiscriminacao", FormatoDiscriminacao);
  AIni.WriteString(s, "Emitente.CNPJ", Emitente.CNPJ);
  AIni.WriteString(s, "Emitente.InscMun", Emitente.InscMun);
  AIni.WriteString(s, "Emitente.RazSocial", Emitente.RazSocial);
  AIni.WriteString(s, "Emitente.WSUser", Emitente.WSUser);
  // These four are the values that Segredos lists; the other issuer fields are written in plain
  // form. Proteger may raise, which ends the save at that point.
  AIni.WriteString(s, "Emitente.WSSenha", Proteger(Emitente.WSSenha));
  AIni.WriteString(s, "Emitente.WSFraseSecr", Proteger(Emitente.WSFraseSecr));
  AIni.WriteString(s, "Emitente.WSChaveAcesso", Proteger(Emitente.WSChaveAcesso));
  AIni.WriteString(s, "Emitente.WSChaveAutoriz", Proteger(Emitente.WSChaveAutoriz));
#define QV_GRAVAR(Nome) AIni.WriteString(s, "Emitente.Dados." #Nome, Emitente.DadosEmitente.Nome);
  QV_NFSE_DADOS_EMITENTE(QV_GRAVAR)
#undef QV_GRAVAR
}

void TGeralConfNFSe::LerIni(const TMemIniFile& AIni) {
  TGeralConf::LerIni(AIni);
  const std::string s = kSecao;
  SetCodigoMunicipio(AIni.ReadInteger(s, "CodigoMunicipio", FCodigoMunicipio));
  // Each read passes the current value as its default, so a key absent from the file leaves the
  // setting alone.
  CNPJPrefeitura = AIni.ReadString(s, "CNPJPrefeitura", CNPJPrefeitura);
  ConsultaLoteAposEnvio = AIni.ReadBool(s, "ConsultaLoteAposEnvio", ConsultaLoteAposEnvio);
  ConsultaAposCancelar = AIni.ReadBool(s, "ConsultaAposCancelar", ConsultaAposCancelar);
  MontarPathSchema = AIni.ReadBool(s, "MontarPathSchema", MontarPathSchema);
  LayoutNFSe = static_cast<TLayoutNFSe>(AIni.ReadInteger(s, "LayoutNFSe", LayoutNFSe));
  Assinaturas = static_cast<TAssinaturas>(AIni.ReadInteger(s, "Assinaturas", Assinaturas));
  FormatoDiscriminacao =
      static_cast<TFormatoDiscriminacao>(AIni.ReadInteger(s, "FormatoDiscriminacao", FormatoDiscriminacao));
  Emitente.CNPJ = AIni.ReadString(s, "Emitente.CNPJ", Emitente.CNPJ);
  Emitente.InscMun = AIni.ReadString(s, "Emitente.InscMun", Emitente.InscMun);
  Emitente.RazSocial = AIni.ReadString(s, "Emitente.RazSocial", Emitente.RazSocial);
  Emitente.WSUser = AIni.ReadString(s, "Emitente.WSUser", Emitente.WSUser);
  // A missing key keeps the credential in memory, while a present but empty one clears it. A
  // protected value that cannot be opened also clears it.
  auto segredo = [&](const char* chave, std::string& campo) {
    if (AIni.ValueExists(s, chave)) campo = Desproteger(AIni.ReadString(s, chave));
  };
  segredo("Emitente.WSSenha", Emitente.WSSenha);
  segredo("Emitente.WSFraseSecr", Emitente.WSFraseSecr);
  segredo("Emitente.WSChaveAcesso", Emitente.WSChaveAcesso);
  segredo("Emitente.WSChaveAutoriz", Emitente.WSChaveAutoriz);
#define QV_LER(Nome) \
  Emitente.DadosEmitente.Nome = AIni.ReadString(s, "Emitente.Dados." #Nome, Emitente.DadosEmitente.Nome);
  QV_NFSE_DADOS_EMITENTE(QV_LER)
#undef QV_LER
}

// ---- TArquivosConfNFSe ----------------------------------------------------------------------------------

std::string TArquivosConfNFSe::IniTabServicos() const {
  // The default is stored on first use, hence the mutable member. Setting an empty name brings the
  // default back on the next call.
  if (FIniTabServicos.empty()) FIniTabServicos = dfe::PastaDoPrograma() + "TabServicos.ini";
  return FIniTabServicos;
}

// When no provider is selected yet only the field changes; the component's SetProvider copies it
// into the provider built later.
void TArquivosConfNFSe::SetTabServicosExt(bool v) {
  FTabServicosExt = v;
  if (auto* componente = dynamic_cast<TComponenteConfiguradoNFSe*>(fpConfiguracoes.Owner()))
    if (const auto& p = componente->Provider()) p->ConfigGeral().TabServicosExt = v;
}

std::string TArquivosConfNFSe::PastaDe(const std::string& propria, const std::string& literal,
                                       const std::string& CNPJ, const std::string& IE, dfe::TDateTime Data) {
  // A folder of its own goes through GetPath with the literal. Otherwise the literal becomes a
  // subfolder of the general path: if GetPath gives "/dados/NFSe", the literal "Can" gives
  // "/dados/NFSe/Can".
  if (!propria.empty()) return GetPath(propria, literal, CNPJ, IE, Data, "NFSe");
  return CriarPasta(ComDelimitador(GetPath(PathGer, "NFSe", CNPJ, IE, Data, "NFSe")) + literal);
}

std::string TArquivosConfNFSe::GetPathGer(const std::string& CNPJ, const std::string& IE, dfe::TDateTime Data) {
  return GetPath(PathGer, "NFSe", CNPJ, IE, Data, "NFSe");
}
std::string TArquivosConfNFSe::GetPathRPS(const std::string& CNPJ, const std::string& IE, dfe::TDateTime Data) {
  return PastaDe(PathRPS, "Recibos", CNPJ, IE, Data);
}
std::string TArquivosConfNFSe::GetPathNFSe(const std::string& CNPJ, const std::string& IE, dfe::TDateTime Data) {
  return PastaDe(PathNFSe, "Notas", CNPJ, IE, Data);
}
std::string TArquivosConfNFSe::GetPathCan(const std::string& CNPJ, const std::string& IE, dfe::TDateTime Data) {
  return PastaDe(PathCan, "Can", CNPJ, IE, Data);
}
// Events have no path setting of their own and share PathNFSe with the notes; just the literal
// differs.
std::string TArquivosConfNFSe::GetPathEvento(const std::string& CNPJ, const std::string& IE, dfe::TDateTime Data) {
  return PastaDe(PathNFSe, "Eventos", CNPJ, IE, Data);
}

void TArquivosConfNFSe::Assign(const TArquivosConf& DeArquivosConf) {
  TArquivosConf::Assign(DeArquivosConf);
  const auto* d = dynamic_cast<const TArquivosConfNFSe*>(&DeArquivosConf);
  if (d == nullptr) return;
  EmissaoPathNFSe = d->EmissaoPathNFSe;
  PathGer = d->PathGer;
  PathRPS = d->PathRPS;
  PathNFSe = d->PathNFSe;
  PathCan = d->PathCan;
  NomeLongoNFSe = d->NomeLongoNFSe;
  // Goes through the setter so that a provider already selected gets the switch too.
  SetTabServicosExt(d->FTabServicosExt);
}

void TArquivosConfNFSe::GravarIni(TMemIniFile& AIni) const {
  TArquivosConf::GravarIni(AIni);
  const std::string s = kSecao;
  AIni.WriteBool(s, "EmissaoPathNFSe", EmissaoPathNFSe);
  AIni.WriteBool(s, "NomeLongoNFSe", NomeLongoNFSe);
  AIni.WriteString(s, "PathGer", PathGer);
  // The key is spelled "PathRps", unlike the member. LerIni uses the same spelling, and changing
  // one side would lose the saved folder.
  AIni.WriteString(s, "PathRps", PathRPS);
  AIni.WriteString(s, "PathNFSe", PathNFSe);
  AIni.WriteString(s, "PathCan", PathCan);
  AIni.WriteBool(s, "TabServicosExt", FTabServicosExt);
}

void TArquivosConfNFSe::LerIni(const TMemIniFile& AIni) {
  TArquivosConf::LerIni(AIni);
  const std::string s = kSecao;
  EmissaoPathNFSe = AIni.ReadBool(s, "EmissaoPathNFSe", EmissaoPathNFSe);
  NomeLongoNFSe = AIni.ReadBool(s, "NomeLongoNFSe", NomeLongoNFSe);
  PathGer = AIni.ReadString(s, "PathGer", PathGer);
  PathRPS = AIni.ReadString(s, "PathRps", PathRPS);
  PathNFSe = AIni.ReadString(s, "PathNFSe", PathNFSe);
  PathCan = AIni.ReadString(s, "PathCan", PathCan);
  SetTabServicosExt(AIni.ReadBool(s, "TabServicosExt", FTabServicosExt));
}

// ---- TConfiguracoesNFSe ---------------------------------------------------------------------------------

TConfiguracoesNFSe::TConfiguracoesNFSe(TMotorDFe* AOwner) : TConfiguracoes(AOwner, kSecao) {
  // The registry is registered once per process, however many settings objects are made.
  static std::once_flag registrado;
  std::call_once(registrado, [] { dfeRecursos::Registrar(kRecurso, RegistroEmbutido()); });
  WebServices().ResourceName = kRecurso;
}

// This factory and the next one create the derived types that the static_casts in Geral() and
// Arquivos() rely on.
std::unique_ptr<TGeralConf> TConfiguracoesNFSe::CriarGeralConf() { return std::make_unique<TGeralConfNFSe>(*this); }

std::unique_ptr<TArquivosConf> TConfiguracoesNFSe::CriarArquivosConf() {
  return std::make_unique<TArquivosConfNFSe>(*this);
}

// Each part copies itself, and the NFS-e overrides test the type of their source, so settings of
// another engine can be passed and give their common part.
void TConfiguracoesNFSe::Assign(TConfiguracoes& DeConfiguracoes) {
  Geral().Assign(DeConfiguracoes.Geral());
  WebServices().Assign(DeConfiguracoes.WebServices());
  Certificados().Assign(DeConfiguracoes.Certificados());
  Arquivos().Assign(DeConfiguracoes.Arquivos());
}

}  // namespace nfse::provider
