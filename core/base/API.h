#pragma once
// API: the program-wide static helpers (text, numbers, validators, state and tax-rate tables,
// encoding, configuration and logs). Message boxes, the wait screen and windows join it with the GUI layer.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Tipos.h"

namespace qv::core {

struct API {
  // ---- errors ----
  // Throws AppError (message + CR + detail); both empty throws SilentAbort.
  [[noreturn]] static void raiseException(std::string_view pmensagem, std::string_view pdetalhe = {});

  // ---- logs ----
  // One line in the kind's day file; only the error kinds unless full logging is on.
  static void GravaLog(std::string_view texto, TLog tipo);
  // The fiscal engine's log (always written); a write failure raises "Erro ao escrever aquivo de log".
  static void GravalogDFe(std::string_view texto, bool tratado = false);
  // The mail component's progress: the SMTP result code, ":" and its text.
  static void GravalogEmail(int codigoSmtp, std::string_view textoSmtp);

  // ---- configuration ----
  // A value of Conf/Sistema.ini; empty when the file, section or key is missing.
  static std::string LeArquivoConfiguracao(std::string_view pSecao, std::string_view pChave);
  // The cached server list (the answer text), kept compressed and Base64-encoded in the settings store.
  static bool GravarServidores(std::string_view pServidores);
  static std::string CarregaServidores();
  static bool CarregaServidores(std::string& pServidores);
  // "%d.%d.%d.%d"; empty when the file carries no version.
  static std::string VersaoEXE(const std::filesystem::path& pCaminhoExe);

  // ---- text ----
  static std::string RemoveMascara(std::string_view texto);
  static std::string Mascara(std::string_view texto, std::string_view mascara);
  static std::string GetMascara(TFieldType tipo);
  static std::string strzero(std::string_view cstr, int nt);
  static std::string strzerod(std::string_view cstr, int nt);
  static std::string RemoveCaracter(std::string_view texto, std::string_view caracter);
  static std::string TrocaCaracterEspecial(std::string_view texto);
  static bool SomenteNumero(std::string_view texto);
  static bool StrInArray(std::string_view texto, const std::vector<std::string>& lista);
  static std::string StrStringToEscaped(std::string_view texto);
  static std::string StrEscapedToString(std::string_view texto);
  static std::string TrataStringConcatenadaCamelFormat(std::string_view identificador);

  // ---- numbers ----
  // ABNT NBR 5891 rounding to two decimals, done on the decimal text of the value.
  static double Arredonda(double pValor);
  static double Trunca(double v);
  // Half away from zero to 10^digitos (digitos = -2 rounds to cents).
  static double RoundTo5(double v, int digitos);
  static double VarToFloatDef(const Variant& v, double padrao = 0);
  static std::int64_t VarToIntDef(const Variant& v, std::int64_t padrao = 0);
  static std::uint64_t VarToUInt64Def(const Variant& v, std::uint64_t padrao = 0);
  // Amount in Portuguese words for 0 < v <= 999.999,99; "" otherwise.
  static std::string ValorRealExtenso(double v);
  // The same from a money amount, without a binary float on the way: empty for 0 or less and
  // above 999999.99; cents beyond the second decimal round half away from zero.
  static std::string ValorRealExtenso(Currency v);
  static std::string CalculaEAN13(std::string_view texto);

  // ---- validators ----
  static bool validaCPF(std::string_view texto);
  static bool validaCNPJ(std::string_view texto);
  static bool validaEmail(std::string_view texto);
  static bool ValidaChaveNFE(std::string_view chave);
  // With `lanca`, a bad key raises "Esta Chave possui menos de 44 caracteres" or "Chave Inválida".
  static bool ValidaChaveNFE(std::string_view chave, bool lanca);
  // True when the start is not later than the end.
  static bool validaDatas(const Date& dtInicial, const Date& dtFinal);

  // ---- states and tax rates ----
  static double SelecionaAliquotaInterEstadual(std::string_view pCst, std::string_view pUFOrigem,
                                               std::string_view pUFDestino);
  static double SelecionaAliquotaInternaDestinatario(std::string_view pUF);
  static int UFToInt(std::string_view UF);
  static int InverteCfop(int pCodigoCfop);
  static bool VerificaCidadeNFSeX(int ibge);
  // The maker's companies and head office come from the settings (see SetCnpjsMervo).
  static std::string RetornaCnpjMervo(std::string_view cnpj);
  static void SetCnpjsMervo(std::string matriz, std::vector<std::string> empresas);

  // ---- encoding and ids ----
  static std::string CompressAndEncodeString(std::string_view texto);
  // Throws AppError for text that is not Base64 of a zlib stream.
  static std::string DecodeAndDecompressString(std::string_view texto);
  static std::string GeraUid();
  static std::string GeraUUID();
  // Lower-case hex MD5 of the file, for change detection only; throws AppError when it cannot be read.
  static std::string MD5DoArquivo(const std::filesystem::path& caminho);
  // The same of bytes already read: a file read once for its contents is hashed from them.
  static std::string MD5DoTexto(std::string_view bytes);
};

}  // namespace qv::core
