#pragma once
// DFeUtil: access keys, code check digits, the signature template and hashes.

#include "engines/core/DFeDateTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Shared routines of the fiscal documents: the 44-digit access key, the check digits of the
// codes that the layouts carry, the signature template, and a few XML and hash helpers.
// Validators answer true or false on any input and never raise.
namespace DFeUtil {

// ---- Access key ----

// codigoNumerico: -1 and 0 draw a random code, -2 and below give 0; digitoSite -1: none.
std::string GerarChaveAcesso(int codigoUF, dfe::TDateTime dataEmissao, std::string_view CNPJCPF, int serie,
                             std::int64_t numero, int tipoEmissao, std::int64_t codigoNumerico, int modelo = 55,
                             int digitoSite = -1);
// A code drawn from a cryptographically secure source that ValidarCodigoDFe accepts.
std::int64_t GerarCodigoDFe(std::int64_t numeroDocumento, int digitos = 8);
bool ValidarCodigoDFe(std::int64_t codigo, std::int64_t numeroDocumento, int digitos = 8);
bool CalcularDigitoChave(std::string_view chave43, int& digito);
bool ValidarChave(std::string_view chave);
std::string FormatarChaveAcesso(std::string_view chave);
std::string FormatarNumeroDocumentoFiscal(std::string_view numero);
std::string ExtrairModeloChaveAcesso(std::string_view chave);
int ExtrairUFChaveAcesso(std::string_view chave);
std::string ExtrairCNPJCPFChaveAcesso(std::string_view chave);
std::int64_t ExtrairSerieChaveAcesso(std::string_view chave);
int ExtrairTipoEmissaoChaveAcesso(std::string_view chave);
std::int64_t ExtrairCodigoChaveAcesso(std::string_view chave);
int ExtrairDigitoChaveAcesso(std::string_view chave);

// ---- Codes carried by the layouts ----

bool ValidarCodigoUF(int codigo);
bool ValidarUF(std::string_view UF);
bool ValidarAAMM(std::string_view AAMM);
bool ValidarMunicipio(int codigo);
std::string AjustarDigitoCodigoMunicipio(std::string_view codigo);
// 1 listed in the Central Bank's table, 0 unlisted with a valid check digit, -1 otherwise.
int ValidarCodigoPais(int codigo);
bool ValidarCNPJ(std::string_view CNPJ);
bool ValidarCPF(std::string_view CPF);
bool ValidarCNPJouCPF(std::string_view documento);
// The state registration under the rule of its state ("ISENTO" is accepted for any state).
bool ValidarIE(std::string_view IE, std::string_view UF);
bool ValidarGTIN(std::string_view GTIN);
bool ValidarPrefixoGTIN(std::string_view GTIN);
bool ValidarISUF(std::string_view ISUF);
bool ValidarNRE(std::string_view NRE);
bool ValidarNDraw(std::string_view nDraw);
bool ValidarRECOPI(std::string_view RECOPI);
bool ValidarNVE(std::string_view NVE);
bool ValidarModeloRefNF(int modelo, double versao);
bool ValidarListaServicos(int codigo);
bool EhNumero(std::string_view texto);
std::string FormatarNroEndereco(bool completarZeros, std::string_view numero);

// ---- Signing and XML helpers ----

enum TSSLDgst : std::uint8_t { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };

// The XML-DSig names of a digest: SignatureMethod and DigestMethod (RFC 3275, RFC 4051 and
// XML-Enc); SHA-1 for any digest the signatures of the documents do not use.
struct AlgoritmosAssinatura {
  std::string_view assinatura, digest;
};
AlgoritmosAssinatura Algoritmos(TSSLDgst digest);
// The digest of a SignatureMethod's algorithm; SHA-1 for any other.
TSSLDgst DigestDoAlgoritmo(std::string_view algoritmo);
// The digest a signed text names in its SignatureMethod; SHA-1 when it names none.
TSSLDgst DigestDaAssinatura(std::string_view XML);

// The empty Signature element that the signing back-end fills; one line.
std::string SignatureElement(std::string_view URI, bool comCertificado, std::string_view atributosSignature = {},
                             TSSLDgst digest = dgstSHA1, std::string_view atributosSignatureValue = {});
// The identifier value of the element to sign; raises EDFeException on an unclosed quote.
std::string ExtraiURI(std::string_view XML, std::string_view elemento = {}, std::string_view atributoId = {});
bool XmlEstaAssinado(std::string_view XML);
std::string ObterDFeXML(std::string_view XML, std::string_view elemento, std::string_view nameSpace);

std::string CalcularHashCSRT(std::string_view CSRT, std::string_view chave);
std::string CalcularHashDados(std::string_view dados, std::string_view chave);
std::string CalcularHashArquivo(const std::string& arquivo, std::string_view chave);

// ---- Municipalities ----

// The IBGE municipality table. Its rows come from the table that ships with the program
// ("municipios-ibge.csv": "codigo;municipio;uf;codigo_uf" after a header line), found beside the
// program or in the install root's DFe folder; the cache file ("CacheIBGE.txt": one "code;UF;name" per
// line) in the caller's folder is written from it, and read in its place only where no shipped table
// is found.
struct Municipio {
  int codigo = 0;
  std::string UF;
  std::string nome;
};
class TTabelaIBGE {
 public:
  static constexpr const char* kArquivoTabela = "municipios-ibge.csv";
  // Names the cache file; the rows are read on first use.
  void CarregarArquivo(const std::string& arquivo);
  const std::string& Arquivo() const { return arquivo_; }
  const std::vector<Municipio>& Cidades() const { return cidades_; }
  // Raises EDFeException when the code is not in the table.
  const Municipio& BuscarPorCodigo(int codigo) const;
  // Within the state: the exact name; else the name compared without accents, case and punctuation;
  // else the first municipality whose name so compared begins with the given words. nullptr: none.
  const Municipio* BuscarPorNome(std::string_view nome, std::string_view UF) const;
  // Where the shipped table is looked for, in order.
  static std::vector<std::string> LocaisTabela();

 private:
  bool LerTabela(const std::string& caminho);
  void LerCache(const std::string& caminho);
  void GravarCache() const;

  std::string arquivo_;
  bool daTabela_ = false;  // rows read from the shipped table (not from a cache file)
  std::vector<Municipio> cidades_;
};

TTabelaIBGE& ObterIBGE(const std::string& pasta);
void ObterCidadeUFPorCodigo(int codigo, std::string& UF, std::string& cidade, const std::string& pasta = {},
                            bool gerarErro = false);
int ObterCodigoMunicipio(std::string_view nome, std::string_view UF, const std::string& pasta = {});

}  // namespace DFeUtil
