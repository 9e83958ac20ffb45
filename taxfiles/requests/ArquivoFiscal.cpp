/*
 * Holds what differs between the four kinds of tax file and turns a server answer into a file on
 * disk. Paths, questions and notices are built from the kind's table row, reached through
 * Descricao. An answer is meant to pass RecusaResposta before GravaArquivoFiscal writes it; both
 * go through TextoArquivo, so the text checked is the text written. Texts are UTF-8 in memory and
 * become Windows-1252 only at the writing. When a request fails, MotivoDaFalha draws the reason
 * from the body and AvisoFalha puts it in the notice.
 */
#include "taxfiles/requests/ArquivoFiscal.h"

#include <array>

#include "core/base/API.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

namespace qv::arquivosfiscais {

namespace arquivo_detail {

// The rows must stand in the order of TTipoArquivoFiscal, since Descricao uses the enum's value as
// the index. A new kind needs a larger array size and a row at the same position; a missing row
// would still compile and leave null texts.
const std::array<TDescricaoArquivoFiscal, 4>& Tabela() {
  static const std::array<TDescricaoArquivoFiscal, 4> tabela = {{
      {"sintegra", 1800000, true, "Sintegra", "", "Sintegra",
       "Não feche o sistema.\r\n\r\nO arquivo do Sintegra está sendo gerado.\r\n\r\nQuando a geração estiver "
       "completa, você será notificado.",
       "Sintegra gerado com sucesso. \r\n\r\nClique para abrir a localização do arquivo.", "Falha ao gerar o Sintegra"},
      {"SpedFiscal", 300000, false, "SpedFiscal", "SPEDFISCAL_", "Sped Fiscal",
       "Não feche o sistema.\r\n\r\nO arquivo do SPED está sendo gerado.\r\n\r\nQuando a geração estiver completa, "
       "você será notificado.",
       "SpedFiscal gerado com sucesso. \r\n\r\nClique para abrir a localização do arquivo.",
       "Falha ao gerar o SpedFiscal"},
      {"Spedcontribuicoes", 1800000, true, "SpedContribuicao", "SPEDPISCOFINS_", "Sped Contribuições",
       "Não feche o sistema.\r\nO arquivo do SPED está sendo gerado.\r\nQuando a geração estiver completa, você será "
       "notificado.",
       "SpedContribuicoes gerado com sucesso. \r\n\r\nClique para abrir a localização do arquivo.",
       "Falha ao gerar o SpedContribuicoes"},
      {"fechamentomensal", 1800000, false, "ArquivoXML", "", "",
       "Gerando pacote com os arquivos XML e relatórios gerenciais\r\nSped Fiscal, Sped Contribuições e Sintegra não "
       "estão contidos neste resumo!",
       "Pacote arquivos XML gerado com sucesso. \r\n\r\nClique para abrir a localização do arquivo.",
       "Falha ao gerar o FechamentoMensal"},
  }};
  return tabela;
}

constexpr std::array<const char*, 12> kMeses = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                                "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Kinds have separate folders, so a Sintegra file and a monthly package, which both lack a prefix,
// do not mix. The mask is taken off the CNPJ so that its "/" does not make a further folder.
std::filesystem::path PastaEmpresa(TTipoArquivoFiscal tipo, std::string_view cnpj) {
  return qv::os::InstallRoot::Arquivos() / Descricao(tipo).pasta / qv::core::API::RemoveMascara(cnpj);
}

// Characters, not bytes: a line of 126 characters is 126 bytes once written in Windows-1252.
std::size_t Caracteres(std::string_view s) {
  std::size_t n = 0;
  // In UTF-8 the bytes after a character's first are 10xxxxxx and are not counted: "Março" has 6
  // bytes and gives 5.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Takes off one CR at most, so lines ended by CR LF and by LF alone measure the same.
std::string_view SemCr(std::string_view linha) {
  return !linha.empty() && linha.back() == '\r' ? linha.substr(0, linha.size() - 1) : linha;
}

}  // namespace arquivo_detail

using namespace arquivo_detail;

const TDescricaoArquivoFiscal& Descricao(TTipoArquivoFiscal tipo) { return Tabela()[static_cast<std::size_t>(tipo)]; }

std::string PerguntaOutraGeracao(TTipoArquivoFiscal tipo) {
  return std::string("Já existe um ") + Descricao(tipo).nomePergunta +
         " sendo gerado.\r\nDeseja realmente iniciar o processamento de outro?";
}

// A month outside 1 to 12 gives an empty text instead of reading past the array.
const char* NomeMes(int mes) { return mes >= 1 && mes <= 12 ? kMeses[static_cast<std::size_t>(mes - 1)] : ""; }

std::string NomeMesArquivo(int mes) {
  return qv::text::Maiusculas(qv::core::API::TrocaCaracterEspecial(NomeMes(mes)));
}

std::string NomeEmpresaArquivo(std::string_view razao) {
  std::string nome = qv::core::API::TrocaCaracterEspecial(razao);
  for (char& c : nome)
    if (c == ' ') c = '_';
  return qv::text::NomeArquivoSeguro(nome);
}

// Sped Fiscal for "Loja Sul", month 3 of 2024, gives SPEDFISCAL_Loja_Sul_MARCO_2024.txt. The same
// company, kind and month give the same path, so a new generation replaces the earlier file.
std::filesystem::path CaminhoArquivoFiscal(TTipoArquivoFiscal tipo, std::string_view cnpj, std::string_view razao,
                                           int mes, std::string_view ano) {
  const char* extensao = tipo == TTipoArquivoFiscal::FechamentoMensal ? ".zip" : ".txt";
  return PastaEmpresa(tipo, cnpj) / (std::string(Descricao(tipo).prefixo) + NomeEmpresaArquivo(razao) + "_" +
                                     NomeMesArquivo(mes) + "_" + std::string(ano) + extensao);
}

std::filesystem::path CaminhoPacotePeriodo(std::string_view cnpj, std::string_view razao, const qv::data::Date& inicio,
                                           const qv::data::Date& fim) {
  return PastaEmpresa(TTipoArquivoFiscal::FechamentoMensal, cnpj) /
         (NomeEmpresaArquivo(razao) + "_" + inicio.Formata("dd-mm-yyyy") + "_" + fim.Formata("dd-mm-yyyy") + ".zip");
}

std::string TextoArquivo(std::string_view corpo) {
  // CR LF is tested first because it also ends in LF; taking only the LF would leave a stray CR
  // before the added break. Only one break goes: a body ending in two keeps a blank last line.
  if (corpo.ends_with("\r\n")) {
    corpo.remove_suffix(2);
  } else if (corpo.ends_with('\n')) {
    corpo.remove_suffix(1);
  }
  return std::string(corpo) + "\r\n";
}

std::string RecusaResposta(TTipoArquivoFiscal tipo, std::string_view corpo) {
  if (!qv::text::ComumLatin1Windows1252(corpo))
    return "a resposta traz caracteres que o Windows-1252 e o ISO-8859-1 não escrevem igual";
  const std::string texto = TextoArquivo(corpo);
  std::string_view resto(texto);
  // TextoArquivo guarantees these two bytes. Left in, they would make the last line seen an empty
  // one.
  resto.remove_suffix(2);
  std::string_view primeira, ultima;
  std::size_t linhas = 0;
  for (std::size_t inicio = 0; inicio <= resto.size();) {
    const auto fim = resto.find('\n', inicio);
    const std::string_view linha = SemCr(resto.substr(inicio, fim == std::string_view::npos ? std::string_view::npos : fim - inicio));
    if (linhas++ == 0) primeira = linha;
    ultima = linha;
    // linhas was already raised above, so the message counts lines from 1.
    if (tipo == TTipoArquivoFiscal::Sintegra && Caracteres(linha) != 126)
      return "a linha " + std::to_string(linhas) + " tem " + std::to_string(Caracteres(linha)) +
             " caracteres, e não 126";
    if (fim == std::string_view::npos) break;
    inicio = fim + 1;
  }
  // Kinds other than Sintegra are all held to the 0000 and 9999 shape, which a .zip package does
  // not have.
  if (tipo == TTipoArquivoFiscal::Sintegra) {
    if (!primeira.starts_with("10")) return "a primeira linha não é o registro 10";
  } else if (!primeira.starts_with("|0000|") || !ultima.starts_with("|9999|")) {
    return "o arquivo não abre com o registro 0000 e fecha com o 9999";
  }
  return {};
}

std::string MotivoDaFalha(std::string_view corpo) {
  if (qv::text::Apara(corpo).empty()) return "O servidor não respondeu.";
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(corpo);
  // contains has to come first: j is const, and indexing a const JSON object by an absent key is
  // undefined. A body that is not JSON, such as a proxy's HTML page, fails is_object and gives no
  // reason.
  if (j.is_object() && j.contains("erro") && j["erro"].is_string()) return j["erro"].get<std::string>();
  return {};
}

std::string AvisoSucesso(TTipoArquivoFiscal tipo, std::string_view caminho) {
  return std::string(Descricao(tipo).avisoSucesso) + "\r\n\r\n" + std::string(caminho);
}

std::string AvisoFalha(TTipoArquivoFiscal tipo, std::string_view motivo) {
  std::string texto = Descricao(tipo).avisoFalha;
  if (!motivo.empty()) texto += "\r\n\r\n" + std::string(motivo);
  return texto;
}

// Checks nothing itself and suits text only: a package's bytes would be converted and gain a CR
// LF.
void GravaArquivoFiscal(const std::filesystem::path& caminho, std::string_view corpo) {
  qv::text::GravaArquivo(caminho, qv::text::Utf8ParaWindows1252(TextoArquivo(corpo)));
}

}  // namespace qv::arquivosfiscais
