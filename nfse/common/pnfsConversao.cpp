#include "nfse/common/pnfsConversao.h"

#include "nfse/common/Inteiro.h"
#include "nfse/common/Municipios.h"
#include "nfse/common/ServicosLC116.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace pnfsConversao {

namespace {

using nfse::common::Municipio;

// Municipalities created after the classic engine's tables were made: no name, no four-digit code.
constexpr std::array kForaDoClassico{1504752, 2206720, 4212650, 4220000};
// Pinto Bandeira kept its name and never got a four-digit code there.
constexpr std::int32_t kSemCodigo4Classico = 4314548;

bool ForaDoClassico(std::int32_t codigo) {
  return std::find(kForaDoClassico.begin(), kForaDoClassico.end(), codigo) != kForaDoClassico.end();
}

// Names the classic engine writes otherwise than its rule gives from the IBGE name, and the four codes
// below the first municipality that only its name table knows (their four-digit code is empty).
constexpr std::array<std::pair<std::int32_t, std::string_view>, 13> kNomesProprios{{
    {25300, "Goiânia/GO"},
    {28800, "Trindade/GO"},
    {33800, "Aparecida de Goiânia/GO"},
    {530020, "Brazlandia/DF"},
    {1100130, "Machadinho Doeste/RO"},
    {2919553, "Luis Eduardo Magalhaes/BA"},
    {3201209, "Cachoeiro De Itapemirim/ES"},
    {3515004, "Embu/SP"},
    {4210803, "Meleiro/SC"},
    {4317103, "Sant  Ana Do Livramento/RS"},
    {4321436, "Terra De Areia/RS"},
    {5103361, "Conquista D Oeste/MT"},
    {5107248, "Santa Carmem/MT"},
}};

char Maiuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The classic written form of an IBGE name: no accents; the elided D' as the word "D"; one blank between
// words; each word and each part of a hyphenated word capitalised.
std::string NomeClassico(const Municipio& m) {
  const std::string semAcentos = qv::text::RetirarAcentos(m.nome);
  std::string r;
  bool inicio = true;
  for (char c : semAcentos) {
    if (c == '\'' || c == ' ') {
      if (!r.empty() && r.back() != ' ' && r.back() != '-') r += ' ';
      inicio = true;
    } else if (c == '-') {
      if (!r.empty() && r.back() == ' ') r.pop_back();
      r += '-';
      inicio = true;
    } else {
      r += inicio ? Maiuscula(c) : Minuscula(c);
      inicio = false;
    }
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r + "/" + m.UF;
}

const std::unordered_map<std::int32_t, std::string>& Nomes() {
  static const std::unordered_map<std::int32_t, std::string> nomes = [] {
    std::unordered_map<std::int32_t, std::string> n;
    n.reserve(5600);
    for (const Municipio& m : nfse::common::Municipios())
      if (!ForaDoClassico(m.codigoIBGE)) n.emplace(m.codigoIBGE, NomeClassico(m));
    for (const auto& [codigo, nome] : kNomesProprios) n[codigo] = std::string(nome);
    return n;
  }();
  return nomes;
}

// The classic view of a municipality's four-digit code: 0 where it has none.
int Codigo4Classico(const Municipio* m) {
  if (!m || ForaDoClassico(m->codigoIBGE) || m->codigoIBGE == kSemCodigo4Classico) return 0;
  return m->codigo4;
}

// The rows of the classic service table that are not the law's wording without accents, as the engine
// carries them (UTF-8 here; the table holds them in Windows-1252), and the four keys outside the law's list.
constexpr std::array<std::pair<int, std::string_view>, 13> kDescricoesProprias{{
    {109, "Disponibilizacao, sem cessao definitiva, de conteudos de audio, video, imagem e texto por meio da "
          "internet, respeitada a imunidade de livros, jornais e periodicos (exceto a distribuicao de conteudos "
          "pelas prestadoras de Servico de Acesso Condicionado, de que trata a Lei no 12.485, de 12 de setembro "
          "de 2011, sujeita ao ICMS)."},
    {303, "Exploracao de saloes de festas, centro de convencoes, escritorios virtuais, stands,quadras esportivas, "
          "estadios, ginasios, auditorios, casas de espetaculos, parques de diversoes, canchas e congeneres, para "
          "realizacao de eventos ou negocios de qualquer natureza."},
    {421, "Unidade de atendimento, assistencia ou tratamento movel, e congeneres."},
    {709, "Varricao, coleta, remocao, incineracao, tratamento, reciclagem, separacao e destinacao final de lixo, "
          "rejeitos e outros residuos Quaisquer. a) reciclagem b) demais casos."},
    {901, "Hospedagem de qualquer natureza em hoteis, apartservice condominiais, flat , apart-hoteis, hoteis "
          "residencia, residence-service , suite service , hotelaria maritima, moteis, pensoes e congeneres; "
          "ocupacao por temporada com fornecimento de servico (o valor da alimentacao e gorjeta, quando incluido "
          "no preco da diaria, fica sujeito ao Imposto Sobre Servicos)."},
    {1102, "Vigilancia, seguranca ou monitoramento de bens, pessoas e semoventes"},
    {1304, "Reprografia, Microfilmagem e digitalizacao."},
    {1505, "Cadastro, elaboracao de ficha cadastral, renovacao cadastral e congeneres, inclusao ou exclusao no "
           "Cadastro de Emitentes de Cheques sem Fundos CCF ou em quaisquer outros bancos cadastrais."},
    {1717, "Analise de Organizacao e Metodos."},
    {1520, "Engenharia, agronomia, arquitetura, urbanismo e congêneres."},
    {2798, "Licenciamento ou cessão de direito de uso de programas de computação, inclusive distribuição."},
    {4030, "Medicina e biomedicina"},
    {6491, "Fornecimento de mão-de-obra, mesmo em caráter temporário, inclusive de empregados ou trabalhadores, "
           "avulsos ou temporários, contratados pelo prestador de serviço."},
}};

const std::unordered_map<int, std::string>& Descricoes() {
  static const std::unordered_map<int, std::string> descricoes = [] {
    std::unordered_map<int, std::string> d;
    for (const nfse::common::ItemServico& i : nfse::common::ItensLC116())
      d.emplace(i.chave, qv::text::RetirarAcentos(i.descricao));
    for (const auto& [chave, texto] : kDescricoesProprias) d[chave] = std::string(texto);
    for (auto& [chave, texto] : d) texto = qv::text::Utf8ParaWindows1252(texto);
    return d;
  }();
  return descricoes;
}

}  // namespace

std::string CodigoIBGEToNomeUF(std::int32_t codigo) {
  const auto& nomes = Nomes();
  const auto it = nomes.find(codigo);
  return it == nomes.end() ? std::string() : it->second;
}

std::string CodigoIBGEToCodigo4(std::int32_t codigo) {
  if (const int c4 = Codigo4Classico(nfse::common::MunicipioPorIBGE(codigo))) return nfse::common::Codigo4Texto(c4);
  return codigo <= 9999 ? std::to_string(codigo) : std::string();
}

std::string Codigo4ToCodigoIBGE(std::string_view codigo) {
  const Municipio* m = nfse::common::MunicipioPorCodigo4(nfse::common::StrToInt64(codigo));
  return Codigo4Classico(m) ? std::to_string(m->codigoIBGE) : std::string("-1");
}

std::string CodigoItemServicoToDescricao(std::string_view codigo) {
  const auto& descricoes = Descricoes();
  const auto it = descricoes.find(nfse::common::LeInteiro32(codigo).value_or(0));
  return it == descricoes.end() ? std::string() : it->second;
}

}  // namespace pnfsConversao
