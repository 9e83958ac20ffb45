/*
 * Exchanges service notes with the Barueri web service, whose remessas are fixed-width text
 * records carried in Base64 inside XML messages. The writer turns a note into records 1, 2, 3 and
 * 9; the provider wraps that text for sending and later asks for the lot's status and the return
 * file by separate calls. A cancellation follows the same path as an emission, with the note
 * regenerated under a cancelled status. The reader takes two kinds of input, the system's XML or
 * the return file's records, and fills the same note fields from both. Each query depends on a
 * value left by the previous one, passed on in the Protocolo field.
 */
#include "nfse/provider/proprio/ISSBarueri.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/data/Base64.h"
#include "platform/data/Variant.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <sstream>

namespace nfse::provider {

namespace {

using dfe::TXmlNode;
using proprio::LerElementos;
using proprio::PreencherModelo;
using proprio::TLeitura;
using proprio::TextoFilho;
using qv::data::Currency;

// ---- Fixed-width fields ------------------------------------------------------------------------------------

// Characters, not bytes: a field of width n holds n letters whatever their encoding.
std::size_t Letras(std::string_view s) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "São", four bytes
  // long, counts as 3.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
std::string PrimeirasLetras(std::string_view s, std::size_t n) {
  // i walks bytes while letras counts characters; the inner loop swallows the continuation bytes
  // of the current one, so a cut falls between characters and the result is still valid UTF-8.
  std::size_t i = 0, letras = 0;
  while (i < s.size() && letras < n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++letras;
  }
  return std::string(s.substr(0, i));
}
// Left-aligned (or right-aligned) in `largura` letters, cut to its first ones when longer.
std::string Campo(std::string_view s, std::size_t largura, bool direita = false, char enche = ' ') {
  // The cut has to come before the padding: once t holds at most largura letters, the subtraction
  // below cannot go under zero and wrap to a huge unsigned length.
  std::string t = PrimeirasLetras(s, largura);
  const std::string resto(largura - Letras(t), enche);
  return direita ? resto + t : t + resto;
}
// Keeps numbers right-aligned: "123" in a width of 7 gives "0000123".
std::string Zeros(std::string_view s, std::size_t largura) { return Campo(s, largura, true, '0'); }
// The value in cents in its shortest form (at most 15 significant digits), right-aligned with zeros.
std::string Dinheiro(const Currency& v) {
  char b[40];
  // Multiplying a double by 100 can leave binary noise in the last places; 15 significant digits
  // round it away. An amount of 1234.56 prints as 123456 and leaves here as "000000000123456",
  // with no decimal separator.
  std::snprintf(b, sizeof b, "%.15g", v.ToDouble() * 100);
  return Zeros(b, 15);
}
// A date that was not set still takes its eight positions, as blanks, so the fields after it do
// not shift.
std::string DataAmd(dfe::TDateTime d) { return d <= 0 ? std::string(8, ' ') : dfe::FormatDateTime("yyyymmdd", d); }
// Builds an 11-digit identifier from the local date and the milliseconds of the current second: 31
// January 2024 at 42 ms gives "20240131042". Eleven is the width GerarXml reserves for the remessa
// number in record 1.
std::string AgoraRemessa() {
  const auto t = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
  const std::time_t s = std::chrono::system_clock::to_time_t(t);
  // localtime_r fills a local struct, so concurrent calls do not share the static buffer that
  // plain localtime uses.
  std::tm l{};
  localtime_r(&s, &l);
  char b[16];
  std::snprintf(b, sizeof b, "%04d%02d%02d%03d", l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, static_cast<int>(ms));
  return b;
}

// The field of the record at the 1-based position, trimmed; empty past the end.
std::string Posicao(const std::string& linha, std::size_t ini, std::size_t largura) {
  // The bounds test comes first because substr throws when its start lies beyond the end. A record
  // that ends inside the field gives the part that exists. The trimming means a caller cannot tell
  // a blank field from one past the end.
  return ini - 1 >= linha.size() ? std::string() : std::string(qv::text::Apara(linha.substr(ini - 1, largura)));
}
// An amount in hundredths at the 1-based position of a record: blank is zero; anything but digits is refused
// naming the field, its record type and position, never taken as zero.
double Centesimos(const std::string& linha, std::size_t ini, std::size_t largura, std::string_view campo) {
  // "000000000012345" becomes 123.45. A minus sign, a comma or a number too large to parse ends in
  // the exception, so callers need no check of their own.
  const std::string s = Posicao(linha, ini, largura);
  if (s.empty()) return 0;
  const auto v = qv::text::TodosDigitos(s) ? qv::data::ParseInteiro(s) : std::nullopt;
  if (!v)
    throw dfe::EDFeException("Valor inválido em " + std::string(campo) + " (registro " + linha.substr(0, 1) +
                                 ", posição " + std::to_string(ini) + "): \"" + s + "\"");
  return static_cast<double>(*v) / 100;
}
// A note of the services-taken query: its CompNfe element, with or without attributes.
bool ComNotaTomadaBa(const std::string& t) {
  // "<CompNfe" is 8 characters long, so p + 8 is the character right after the name. Testing it
  // keeps longer names such as "<CompNfeServPrestado" from matching; the search then goes on from
  // the next character.
  for (auto p = t.find("<CompNfe"); p != std::string::npos; p = t.find("<CompNfe", p + 1))
    if (p + 8 < t.size() && (t[p + 8] == '>' || std::isspace(static_cast<unsigned char>(t[p + 8])))) return true;
  return false;
}

// ---- The returned file's error catalogue -------------------------------------------------------------------

struct ErroRemessa {
  // Codes are kept and compared as text, since "000" would lose its zeros as a number.
  const char* codigo;
  const char* descricao;
  // Entries that bring no correction get an empty string, not a null pointer, because
  // ErroRemessaISSBarueri builds a std::string from this field.
  const char* correcao = "";
};

// The search over this table is linear and stops at the first match, so the entries need no order,
// but a repeated code would hide the later one.
constexpr ErroRemessa kCatalogo[] = {
    {"100", "Tipo de Registro Inválido"}, {"200", "Tipo de Registro Inválido"}, {"300", "Tipo de Registro Inválido"},
    {"400", "Tipo de Registro Inválido"},
    {"101", "Inscrição do Prestador de Serviços não encontrada na base de dados da PMB"},
    {"102", "Identificação da Remessa do Contribuinte inválida ou já informada em outro arquivo de remessa"},
    {"201", "Tipo de RPS Inválido"}, {"202", "Número de Série do RPS Inválida"},
    {"203", "Número de Série da Nf-e Inválida"},
    {"204", "Número de RPS não Informado ou inválido. Numeração máxima permitida 0009999999",
     "Informe um número de RPS de até 10 dígitos, sem ultrapassar 0009999999"},
    {"205", "Número de RPS já enviado"}, {"206", "Número do RPS enviado em Duplicidade no Arquivo"},
    {"207", "NF-e não consta na base de dados da PMB, não pode ser cancelada/substituída"},
    {"208", "Data Inválida"}, {"252", "Data Inválida"},
    {"209", "Data de Emissão não poderá ser inferior a 09/09/2008"},
    {"210", "Data de Emissão do RPS não pode ser superior a Data de Hoje"},
    {"211", "Hora de Emissão do RPS Inválida", "Informe a hora de emissão no formato HHMMSS"},
    {"212", "Situação do RPS Inválida", "Informar a Situação Especificada: E para RPS Enviado / C para RPS Cancelado"},
    {"213", "Código do Motivo de Cancelamento Inválido",
     "Informar o Código Especificado: 01 para Extravio / 02 para Dados Incorretos / 03 para Substituição"},
    {"214", "Campo Descrição do Cancelamento não informado"},
    {"215", "NFe não pode ser cancelada, guia em aberto para nota fiscal correspondente"},
    {"216", "Código de Atividade não encontrada na base da PMB"},
    {"217", "Local da Prestação do Serviço Inválido",
     "Informar o Local Especificado:1 para serviço prestado no Município / 2 para serviço prestado fora do Município / "
     "3 para serviço prestado fora do País"},
    {"218", "Serviço Prestado em Vias Públicas Inválido"},
    {"219", "Campo Endereco do Serviço Prestado é obrigatório"},
    {"220", "Campo Número do Logradouro do Serviço Prestado é obrigatório"},
    {"221", "Campo Bairro do Serviço Prestado é obrigatório"}, {"222", "Campo Cidade do Serviço Prestado é obrigatório"},
    {"223", "Campo UF do Serviço Prestado é obrigatório"}, {"224", "Campo UF do Serviço Prestado inválido"},
    {"225", "Campo CEP do Serviço Prestado inválido"},
    {"226", "Quantidade de Serviço não deverá ser inferior a zero e/ou Quantidade de Serviço deverá ser numérico"},
    {"227", "Valor do Serviço não pode ser menor que zero e/ou Valor do Serviço deverá ser numérico"},
    {"228", "Reservado"}, {"229", "Reservado"},
    {"230", "Valor Total das Retenções não deverá ser inferior a zero e/ou Valor Total das Retenções deverá ser numérico"},
    {"231", "Valor Total das Retenções não poderá ser superior ao Valor Total do serviço prestado"},
    {"232", "Valor Total dos Retenções não confere com os valores deduções informadas para este RPS"},
    {"233", "Identificador de tomador estrangeiro inválido"},
    {"234", "Código do Pais de Nacionalidade do Tomador Estrangeiro inválido"},
    {"235", "Identificador se Serviço Prestado é exportação inválido"},
    {"236", "Indicador CPF/CNPJ Inválido", "Informar Indicador do CPF/CNPJ Especificado:1 para CPF / 2 para CNPJ"},
    {"237", "CNPJ do Tomador Inválido"}, {"238", "Campo Nome ou Razão Social do Tomador de Serviços é Obrigatório"},
    {"239", "Campo Endereço do Tomador de Serviços é Obrigatório"},
    {"240", "Campo Número do Logradouro do Tomador de Serviços"},
    {"241", "Campo Bairro do Tomador de Serviços é Obrigatório"},
    {"242", "Campo Cidade do Tomador de Serviços é Obrigatório"},
    {"243", "Campo UF do Tomador de Serviços é Obrigatório"}, {"244", "Campo UF do Tomador de Serviços Inválido"},
    {"245", "Campo CEP do Tomador de Serviços Inválido"}, {"246", "Email do Tomador de Serviços Inválido"},
    {"247", "Campo Fatura deverá ser numérico"},
    {"248", "Valor da Fatura não deverá ser inferior a zero e/ou Valor da Fatura deverá ser numérico"},
    {"249", "Campo Forma de Pagamento não informado"},
    {"250", "Campo Discriminação de Serviço não informado e/ou fora dos padrões estabelecidos no layout"},
    {"251", "Valor Total do Serviço superior ao permitido (campo valor do serviço multiplicado pelo campo quantidade)"},
    {"253", "NFe não pode ser cancelada, data de emissão superior a 90 dias"}, {"254", "Nota Fiscal Já Cancelada"},
    {"255", "Nota Fiscal com valores zerados"}, {"256", "Contribuinte com condição diferente de ativo"},
    {"257", "Nota Fiscal enviada em Duplicidade no Arquivo"},
    {"258", "NFe não pode ser cancelada ou substituída competência já encerrada"},
    {"259", "Data de Emissão do RPS refere-se a competência já encerrada"},
    {"260", "Código de Atividade não permitido"}, {"261", "Código de Atividade Bloqueado"},
    {"301", "Código de Outros Valores Inválido"},
    {"302", "Caso seja retenção: Valor da Retenção não poderá ser menor/igual a zero Caso seja \"VN\" Valor deve ser "
            "diferente de zero"},
    {"303", "Soma do serviço prestado e valor \"VN\" não poderá ser inferior a zero."},
    {"304", "Código de Outros Valores envia"},
    {"305", "Conforme Lei Complementar 419 / 2017, ficam revogados os regimes especiais a partir de 30/12/2017"},
    {"401", "Número de Linhas não confere com número de linhas do tipo 1,2,3 e 9 enviadas no arquivo",
     "Informe o número de linhas (tipo 1,2,3 e 9)"},
    {"402", "Valor Total dos Serviços não confere os valores de serviços enviados no arquivo"},
    {"403", "Valor Total das Retenções e Total de outros valores informados no registro 3 não confere com total "
            "informado"},
    {"000", "Leiaute do arquivo fora dos padrões"}, {"500", "Leiaute do arquivo fora dos padrões"},
    {"600", "Leiaute do arquivo fora dos padrões"},
    {"700", "Quantidade de RPS superior ao padrão", "Enviar um arquivo com no máximo 1000 RPS"},
    {"900", "Tamanho do Registro diferente da especificação do layout",
     "Reveja as posições/tamanho para cada registro, certifique-se que o tamanho dos registros conferem com o layout "
     "e contém o caractere de fim de linha conforme especificado no layout"},
    {"901", "Arquivo com ausência de um dos Registros: 1, 2 ou 9"},
};

}  // namespace

// Returns the description first and the correction second; LerRespostaConsultaLoteRps unpacks the
// pair in that order into the error it reports. A code outside the catalogue still yields text for
// both, so a new code from the service shows up as an error instead of being dropped.
std::pair<std::string, std::string> ErroRemessaISSBarueri(const std::string& Codigo) {
  for (const auto& e : kCatalogo)
    if (Codigo == e.codigo) return {e.descricao, e.correcao};
  return {"Desconhecido", "Desconhecido"};
}

// ---- Layout ------------------------------------------------------------------------------------------------

bool TNFSeW_ISSBarueri::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  // The list is emptied first, so generating twice with the same writer does not append a second
  // remessa to the first.
  auto& linhas = LinhasTxt();
  linhas.clear();
  auto& n = NFSe;
  const auto& v = n.Servico.Valores;
  const auto& t = n.Tomador;
  const auto& e = t.Endereco;
  const bool cancelando = n.StatusRps == srCancelado;
  // This writes back to the note: without an identifier of its own, the remessa takes the RPS
  // number, and the note keeps that value after the call.
  if (n.IdentificacaoRemessa.empty()) n.IdentificacaoRemessa = n.IdentificacaoRps.Numero;
  // A cancellation resends an RPS whose remessa number may already have been used, and catalogue
  // code 102 rejects a number informed in another file. It therefore takes a new one from the
  // clock and leaves the note's own identifier untouched.
  const std::string remessa = cancelando ? AgoraRemessa() : n.IdentificacaoRemessa;
  // Record 1 has 25 letters: 1 for the type, 7 for the registration, 6 for the fixed "PMB002" and
  // 11 for the remessa number. The readers of the return file find the number by searching for
  // that "PMB002".
  linhas.push_back("1" + Campo(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, 7) + "PMB002" + Zeros(remessa, 11));

  // The block has 204 letters (75 + 9 + 30 + 40 + 40 + 2 + 8). It goes into record 2 twice, before
  // the quantity and again after the taker's name, so a change of any width here moves the rest of
  // the record two times.
  const std::string endereco = Campo(e.Endereco, 75) + Campo(e.Numero, 9) + Campo(e.Complemento, 30) +
                               Campo(e.Bairro, 40) + Campo(e.xMunicipio, 40) + Campo(e.UF, 2) + Campo(e.CEP, 8);
  // The sum covers the same four taxes that can produce a type 3 record below, and the same value
  // goes into record 2 and the trailer.
  const Currency retencoes = v.ValorIr + v.ValorPis + v.ValorCofins + v.ValorCsll;
  const auto tipo = t.IdentificacaoTomador.Tipo;
  // Two flags of record 2 come from this length alone: 14 characters give "2" and "2", 11 give "2"
  // and "1", and a shorter or empty document gives "1" and "1". The document has to arrive without
  // punctuation, or a formatted CPF of 14 characters would be taken for a CNPJ.
  const std::size_t doc = t.IdentificacaoTomador.CpfCnpj.size();
  // Record 2 has room for one quantity, so the first item's is used; a note without items counts
  // as 1.
  const int quantidade = n.Servico.ItemServico.Count() > 0 ? qv::text::Estreito<int>(n.Servico.ItemServico[0].Quantidade, "Quantidade") : 1;
  // The fixed "000" and the 7-digit number form one field of 10 digits: RPS 123 goes out as
  // "0000000123". The time of issue is sent as zeros, and the last letter tells an RPS sent (E)
  // from one cancelled (C).
  std::string d = "2RPS  " + Campo(n.IdentificacaoRps.Serie, 4) + std::string(5, ' ') + "000" +
                  Zeros(n.IdentificacaoRps.Numero, 7) + DataAmd(n.DataEmissaoRps) + "000000" + (cancelando ? "C" : "E");
  // Both branches must fill 202 letters: 2 + 7 + 5 + 8 + 180 for the cancellation data, or blanks.
  // With different lengths, the fields that follow would start at different positions in an
  // emission and a cancellation.
  d += cancelando ? Campo(n.CodigoCancelamento, 2) + Campo(n.Numero, 7) + Campo(n.SeriePrestacao, 5) +
                        DataAmd(n.DataEmissao) + Campo(n.MotivoCancelamento, 180)
                  : std::string(202, ' ');
  // The record reaches 242 letters before this step and 1970 after it, the last 1000 being the
  // service text. LerRespostaConsultaLoteRps looks for error codes right after position 1970, so a
  // new or wider field has to take its space from one of the blank stretches.
  d += Campo(n.Servico.CodigoTributacaoMunicipio, 9) + (tipo == tpPJforaMunicipio || tipo == tpPJforaPais ? "2" : "1") +
       (n.Servico.PrestadoEmViasPublicas ? "1" : "2") + endereco + Zeros(std::to_string(quantidade), 6) +
       Dinheiro(v.ValorServicos) + std::string(5, ' ') + Dinheiro(retencoes) + (doc >= 11 ? "2" : "1") +
       std::string(3, ' ') + "2" + (doc > 11 ? "2" : "1") + Campo(t.IdentificacaoTomador.CpfCnpj, 14, true) +
       Campo(t.RazaoSocial, 60) + endereco + Campo(t.Contato.Email, 152) + std::string(36, ' ') +
       Campo(n.Servico.Discriminacao, 1000);
  linhas.push_back(d);

  // Pairs each tax's withheld flag with its amount and its two-digit code in record 3. LerLinha
  // uses the same four codes, 01 to 04, when it reads record 4 of the return file. The amounts are
  // references into the note, valid while this function runs.
  const struct {
    TnfseSimNao retido;
    const Currency& valor;
    const char* codigo;
  } impostos[] = {{v.RetidoIr, v.ValorIr, "01"}, {v.RetidoPis, v.ValorPis, "02"}, {v.RetidoCofins, v.ValorCofins, "03"},
                  {v.RetidoCsll, v.ValorCsll, "04"}};
  // A tax gets a record when it is marked as withheld and its amount is above zero; catalogue code
  // 302 refuses a withholding of zero or less. The record is the type, the code and 15 digits: an
  // income tax of 15.00 gives "301000000000001500".
  for (const auto& i : impostos)
    if (i.retido == snSim && i.valor > Currency()) linhas.push_back(std::string("3") + i.codigo + Dinheiro(i.valor));
  // The trailer counts itself, hence the + 1: records 1 and 2 plus one of type 3 make a size of 3
  // and a count of 4. It has to be built before the empty entry is added, or that entry would be
  // counted too. Catalogue code 401 reports a count that does not agree.
  linhas.push_back("9" + Campo(std::to_string(linhas.size() + 1), 7) + Dinheiro(v.ValorServicos) + Dinheiro(retencoes));
  // Every record ends in CR LF, the trailer too: an empty last entry gives the text its final one.
  linhas.emplace_back();
  return true;
}

namespace {

// Accepts null and returns null, so a path of several tags can be written as nested calls and
// tested once at the end.
TXmlNode* FilhoBa(TXmlNode* no, const char* tag) { return no ? no->Childrens().FindAnyNs(tag) : nullptr; }

// A text of the NF-e XML as a note's date: ISO 8601, the time optional. A missing or unreadable date stops
// the reading, naming the element.
dfe::TDateTime DataIsoBa(TXmlNode* pai, const char* tag) {
  const std::string s = TextoFilho(pai, tag);
  // Checks the length before taking the piece, so a short text fails the test instead of making
  // substr throw.
  const auto digitos = [&](std::size_t i, std::size_t n) {
    return s.size() >= i + n && qv::text::TodosDigitos(s.substr(i, n));
  };
  if (!digitos(0, 4) || !digitos(5, 2) || !digitos(8, 2))
    throw dfe::EDFeException(std::string("Data inválida em ") + tag + ": \"" + s + "\"");
  // Hour, minute and second are judged separately, and one that is absent counts as zero:
  // "2024-01-31T10:20" gives 10:20:00. The separators are not checked, and whatever follows the
  // seconds, such as a time zone, is ignored.
  const int h = digitos(11, 2) ? qv::text::LeInteiro<int>(s.substr(11, 2)).value_or(0) : 0, mi = digitos(14, 2) ? qv::text::LeInteiro<int>(s.substr(14, 2)).value_or(0) : 0,
            se = digitos(17, 2) ? qv::text::LeInteiro<int>(s.substr(17, 2)).value_or(0) : 0;
  return dfe::EncodeDateTime(qv::text::LeInteiro<int>(s.substr(0, 4)).value_or(0), qv::text::LeInteiro<int>(s.substr(5, 2)).value_or(0), qv::text::LeInteiro<int>(s.substr(8, 2)).value_or(0), h, mi, se);
}
using proprio::MoedaDecimal;
// Lenient where DataIsoBa is strict: an empty text, a sign, a letter or a number too large for an
// int gives 0 and no error.
int InteiroBa(const std::string& s) { return !s.empty() && qv::text::TodosDigitos(s) ? qv::text::LeInteiro<int>(s).value_or(0) : 0; }

// Builds one table row: the tag and a function that stores its text in the note. The lambda
// captures nothing, so it converts to a plain function pointer and the tables can be constexpr.
// Expr may use just n, the note, and s, the text.
#define QV_BA_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
// ValorIss and Aliquota are also targets of kValoresServicoBa. LerXmlNfse applies this table
// first, so a value given in the service group replaces the one read here.
constexpr TLeitura<TNFSe> kValoresNfeBa[] = {
    QV_BA_LE("BaseCalculo", n.Servico.Valores.BaseCalculo = MoedaDecimal(s)),
    QV_BA_LE("Aliquota", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
    QV_BA_LE("ValorIss", n.Servico.Valores.ValorIss = MoedaDecimal(s)),
    QV_BA_LE("ValorLiquidoNfe", n.Servico.Valores.ValorLiquidoNfse = MoedaDecimal(s)),
};
// Cidade holds the city's name and goes to xMunicipio, not to a municipality code.
constexpr TLeitura<TNFSe> kEnderecoPrestadorBa[] = {
    QV_BA_LE("Endereco", n.Prestador.Endereco.Endereco = s), QV_BA_LE("NumeroEndereco", n.Prestador.Endereco.Numero = s),
    QV_BA_LE("Bairro", n.Prestador.Endereco.Bairro = s),     QV_BA_LE("Cep", n.Prestador.Endereco.CEP = s),
    QV_BA_LE("Uf", n.Prestador.Endereco.UF = s),             QV_BA_LE("Cidade", n.Prestador.Endereco.xMunicipio = s),
};
constexpr TLeitura<TNFSe> kEnderecoTomadorBa[] = {
    QV_BA_LE("Endereco", n.Tomador.Endereco.Endereco = s),
    QV_BA_LE("NumeroEndereco", n.Tomador.Endereco.Numero = s),
    QV_BA_LE("ComplementoEndereco", n.Tomador.Endereco.Complemento = s),
    QV_BA_LE("Bairro", n.Tomador.Endereco.Bairro = s),
    QV_BA_LE("Cep", n.Tomador.Endereco.CEP = s),
    QV_BA_LE("Uf", n.Tomador.Endereco.UF = s),
    QV_BA_LE("Cidade", n.Tomador.Endereco.xMunicipio = s),
};
// The federal taxes stored by this table are added up in LerXmlNfse straight after it is applied;
// a new federal tax here also needs a place in that sum.
constexpr TLeitura<TNFSe> kValoresServicoBa[] = {
    QV_BA_LE("ValorIss", n.Servico.Valores.ValorIss = MoedaDecimal(s)),
    QV_BA_LE("Aliquota", n.Servico.Valores.Aliquota = proprio::NumeroDecimal(s)),
    QV_BA_LE("ValorServicos", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_BA_LE("ValorPis", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_BA_LE("ValorCofins", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_BA_LE("ValorIr", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
    QV_BA_LE("ValorCsll", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
    QV_BA_LE("ValTotTributos", n.Servico.Valores.ValorTotalTributos = MoedaDecimal(s)),
};
#undef QV_BA_LE

// The NF-e element of the system's XML: under the NF-e page's list, or the note of the services taken.
TXmlNode* ElementoNfeBa(TXmlNode* raiz) {
  // Tells the two documents apart by their structure. A list without its inner element is an error
  // and does not fall through to the other path, so the caller gets an element or an exception,
  // not null.
  if (TXmlNode* lista = FilhoBa(raiz, "ListaNfeServPrestado")) {
    TXmlNode* inf = FilhoBa(FilhoBa(FilhoBa(lista, "CompNfeServPrestado"), "NfeServPrestado"), "InfNfeServPrestado");
    if (!inf) throw dfe::EDFeException("ListaNfeServPrestado sem o elemento InfNfeServPrestado");
    return inf;
  }
  TXmlNode* inf = FilhoBa(FilhoBa(raiz, "Nfe"), "InfNFe");
  if (!inf) throw dfe::EDFeException(raiz->LocalName() + " sem o elemento Nfe/InfNFe");
  return inf;
}

}  // namespace

// Nfe is the inner element found by ElementoNfeBa, the same for both XML forms; where their group
// names differ, one name is tried and then the other. Most groups are optional, but the date of
// issue is required, and so are Competencia and the RPS date when their groups are present:
// DataIsoBa throws without them.
bool TNFSeR_ISSBarueri::LerXmlNfse(TXmlNode* Nfe) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  // Turns the configured line-break mark into CR LF; with no mark configured, the text stays as it
  // came.
  const auto quebras = [&](const std::string& t) {
    return FpQuebradeLinha.empty() ? t : abrasf::TrocarSemCaixa(t, FpQuebradeLinha, "\r\n");
  };
  // Normal is the starting point; the cancellation group near the end changes it when it carries a
  // date.
  n.SituacaoNfse = snNormal;
  n.Numero = TextoFilho(Nfe, "NumeroNfe");
  n.SeriePrestacao = TextoFilho(Nfe, "SerieNfe");
  n.CodigoVerificacao = TextoFilho(Nfe, "CodigoVerificacao");
  n.DataEmissao = DataIsoBa(Nfe, "DataEmissao");
  LerElementos<TNFSe>(FilhoBa(Nfe, "ValoresNfe"), kValoresNfeBa, n);
  // A group the document leaves out leaves its fields empty.
  if (TXmlNode* p = FilhoBa(Nfe, "PrestadorServico")) {
    n.Prestador.RazaoSocial = TextoFilho(p, "RazaoSocial");
    if (TXmlNode* id = FilhoBa(p, "IdentificacaoPrestador")) {
      n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoFilho(id, "InscricaoMunicipal");
      if (TXmlNode* doc = FilhoBa(id, "CpfCnpj")) n.Prestador.IdentificacaoPrestador.CpfCnpj = TextoFilho(doc, "Cnpj");
    }
    LerElementos<TNFSe>(FilhoBa(p, "Endereco"), kEnderecoPrestadorBa, n);
  }
  // The declaration has one name in each XML form. The second is tried when the first outer group
  // is absent; with neither present, decl is null and the RPS, service and taker fields are left
  // alone.
  TXmlNode* decl = FilhoBa(FilhoBa(Nfe, "DeclaracaoServicoPrestado"), "InfDeclaracaoServicoPrestado");
  if (!FilhoBa(Nfe, "DeclaracaoServicoPrestado"))
    decl = FilhoBa(FilhoBa(Nfe, "DeclaracaoPrestacaoServico"), "InfDeclaracaoPrestacaoServico");
  if (decl) {
    n.Competencia = DataIsoBa(decl, "Competencia");
    if (TXmlNode* rps = FilhoBa(decl, "Rps")) {
      n.IdentificacaoRps.Tipo = trRPS;
      n.DataEmissaoRps = DataIsoBa(rps, "DataEmissao");
      if (TXmlNode* id = FilhoBa(rps, "IdentificacaoRps")) {
        n.IdentificacaoRps.Numero = TextoFilho(id, "Numero");
        n.IdentificacaoRps.Serie = TextoFilho(id, "Serie");
      }
    }
    TXmlNode* serv = FilhoBa(decl, "ServicoPrestado");
    if (!serv) serv = FilhoBa(decl, "Servico");
    if (serv) {
      // The service code goes into CodigoMunicipio, as in record 3 in LerLinha, so the note looks
      // the same whichever input it came from.
      n.Servico.CodigoMunicipio = TextoFilho(serv, "CodigoServico");
      n.Servico.Descricao = quebras(TextoFilho(serv, "DescricaoServico"));
      n.Servico.Discriminacao = quebras(TextoFilho(serv, "Discriminacao"));
      n.InformacoesComplementares = TextoFilho(serv, "ObservacaoLocalTributado");
      bool ok = false;
      // Passing through an integer normalises the text before the lookup: "01" becomes "1", and an
      // empty element becomes "0".
      v.IssRetido = FpAOwner.StrToSituacaoTributaria(ok, std::to_string(InteiroBa(TextoFilho(serv, "IssRetido"))));
      // The amounts may sit in their own group or directly under the service; the same table reads
      // both.
      TXmlNode* valores = FilhoBa(serv, "ValoresServicoPrestado");
      LerElementos<TNFSe>(valores ? valores : serv, kValoresServicoBa, n);
      // Has to come after the table above, which fills four of these five amounts. ValorInss has
      // no tag in that table and joins with the value it already had.
      v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
      if (TXmlNode* f = FilhoBa(serv, "Fatura")) {
        n.FormaPagamento = InteiroBa(TextoFilho(f, "FormaPagamentoFatura"));
        auto& parcela = n.CondicaoPagamento.Parcelas.New();
        parcela.Parcela = TextoFilho(f, "NumeroFatura");
        parcela.Valor = MoedaDecimal(TextoFilho(f, "ValorFatura"));
      }
    }
    if (TXmlNode* t = FilhoBa(decl, "TomadorServico")) {
      n.Tomador.RazaoSocial = TextoFilho(t, "RazaoSocial");
      if (TXmlNode* id = FilhoBa(t, "IdentificacaoTomador")) {
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(id, "InscricaoMunicipal");
        if (TXmlNode* doc = FilhoBa(id, "CpfCnpj")) {
          const std::string cnpj = TextoFilho(doc, "Cnpj");
          // A taker has one document or the other: the CNPJ is preferred, and the CPF is used when
          // the CNPJ is empty.
          n.Tomador.IdentificacaoTomador.CpfCnpj = cnpj.empty() ? TextoFilho(doc, "Cpf") : cnpj;
        }
      }
      if (TXmlNode* c = FilhoBa(t, "Contato")) n.Tomador.Contato.Email = TextoFilho(c, "Email");
      LerElementos<TNFSe>(FilhoBa(t, "Endereco"), kEnderecoTomadorBa, n);
    }
    bool ok = false;
    n.RegimeEspecialTributacao = FpAOwner.StrToRegimeEspecialTributacao(ok, TextoFilho(decl, "RegimeEspecialTributacao"));
  }
  if (TXmlNode* c = FilhoBa(Nfe, "CancelamentoNFe")) {
    n.NfseCancelamento.Sucesso = false;
    // The group can be present with an empty date, which does not count as a cancellation. The
    // date is what marks the note as cancelled, and a date that is present but unreadable stops
    // the reading.
    if (!TextoFilho(c, "DataCancelamento").empty()) {
      n.NfseCancelamento.Sucesso = true;
      n.NfseCancelamento.DataHora = DataIsoBa(c, "DataCancelamento");
      n.MotivoCancelamento = TextoFilho(c, "MotivoCancelamento");
      n.SituacaoNfse = snCancelado;
    }
  }
  // Stands outside the declaration block, so the total is computed for a note without a
  // declaration too. It needs ValorServicos, which the service table fills.
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  LerCampoLink();
  return true;
}

// Decides the format by looking for element names in the raw text, before parsing. Anything that
// matches neither XML form is read as records, line by line. Both paths fill the same note,
// cleared first so that no field of an earlier reading remains.
bool TNFSeR_ISSBarueri::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo XML não carregado.");
  CarregarTabelaServicos(true);
  NFSe.Clear();
  tpXML = txmlNFSe;
  if (Arquivo.find("<ConsultarNfeServPrestadoResposta") != std::string::npos || ComNotaTomadaBa(Arquivo)) {
    Document().Clear();
    Document().LoadFromXml(Arquivo);
    TXmlNode* raiz = Document().Root();
    // ElementoNfeBa uses the root's name in its error message, so a null root has to be stopped
    // here.
    if (!raiz) throw dfe::EDFeException("Arquivo XML vazio.");
    const bool r = LerXmlNfse(ElementoNfeBa(raiz));
    // The result is a plain bool and the fields are already stored in the note, so the tree can be
    // released before returning. If the reading throws, this line is skipped and the Clear at the
    // start of the next reading does the work.
    Document().Clear();
    return r;
  }
  std::istringstream in(Arquivo);
  for (std::string linha; std::getline(in, linha);) {
    // getline splits at LF and leaves the CR of each CR LF pair, which would otherwise count as
    // part of the last field. Empty lines are skipped because LerLinha looks at the first
    // character unconditionally.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (!linha.empty()) LerLinha(linha);
  }
  return true;
}

// The line must not be empty: its first character is the record type. Positions are 1-based and
// count that character. The records are expected in file order, since record 2 replaces a number
// set by record 1 and record 4 completes an item created by record 3; other types are ignored.
void TNFSeR_ISSBarueri::LerLinha(const std::string& l) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  switch (l[0]) {
    case '1': {
      n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Posicao(l, 2, 7);
      // Takes what follows "PMB002": "11234567PMB00200000000123" gives "00000000123". Without the
      // mark the whole line is used. The number is provisional, as record 2 replaces it with its
      // own RPS field.
      const auto p = l.find("PMB002");
      std::string id = p == std::string::npos ? l : l.substr(p);
      qv::text::TrocaTodos(id, "PMB002", "");
      n.IdentificacaoRps.Numero = std::string(qv::text::Apara(id));
      break;
    }
    case '2': {
      n.Numero = Posicao(l, 7, 6);
      const std::string data = Posicao(l, 13, 8), hora = Posicao(l, 21, 6);
      // A date that is not eight digits is skipped without an error, unlike the amounts, and the
      // note keeps the date it had. With a valid date but a bad time, the note is dated at
      // midnight.
      if (data.size() == 8 && qv::text::TodosDigitos(data)) {
        n.DataEmissao = dfe::EncodeDateTime(qv::text::LeInteiro<int>(data.substr(0, 4)).value_or(0), qv::text::LeInteiro<int>(data.substr(4, 2)).value_or(0),
                                            qv::text::LeInteiro<int>(data.substr(6, 2)).value_or(0), 0, 0, 0);
        if (hora.size() == 6 && qv::text::TodosDigitos(hora))
          n.DataEmissao = dfe::EncodeDateTime(qv::text::LeInteiro<int>(data.substr(0, 4)).value_or(0), qv::text::LeInteiro<int>(data.substr(4, 2)).value_or(0),
                                              qv::text::LeInteiro<int>(data.substr(6, 2)).value_or(0), qv::text::LeInteiro<int>(hora.substr(0, 2)).value_or(0),
                                              qv::text::LeInteiro<int>(hora.substr(2, 2)).value_or(0), qv::text::LeInteiro<int>(hora.substr(4, 2)).value_or(0));
      }
      n.CodigoVerificacao = Posicao(l, 27, 24);
      n.IdentificacaoRps.Serie = Posicao(l, 51, 4);
      n.IdentificacaoRps.Numero = Posicao(l, 55, 10);
      bool ok = false;
      n.TipoTributacaoRPS = FpAOwner.StrToTipoTributacaoRPS(ok, Posicao(l, 65, 1));
      // "S" means withheld; any other letter, or a blank, counts as normal taxation.
      v.IssRetido = Posicao(l, 66, 1) == "S" ? stRetencao : stNormal;
      n.SituacaoNfse = Posicao(l, 67, 1) == "C" ? snCancelado : snNormal;
      // The cancelled status comes from the letter at position 67 and the cancellation data from
      // this date. They are read independently, so one can be set without the other.
      const std::string canc = Posicao(l, 68, 8);
      if (canc.size() == 8 && qv::text::TodosDigitos(canc)) {
        n.NfseCancelamento.Sucesso = true;
        n.NfseCancelamento.DataHora = dfe::EncodeDateTime(qv::text::LeInteiro<int>(canc.substr(0, 4)).value_or(0), qv::text::LeInteiro<int>(canc.substr(4, 2)).value_or(0),
                                                          qv::text::LeInteiro<int>(canc.substr(6, 2)).value_or(0), 0, 0, 0);
      }
      auto& t = n.Tomador;
      t.IdentificacaoTomador.CpfCnpj = Posicao(l, 94, 14);
      t.RazaoSocial = Posicao(l, 108, 100);
      t.Endereco.Endereco = Posicao(l, 208, 100);
      t.Endereco.Numero = Posicao(l, 308, 9);
      t.Endereco.Complemento = Posicao(l, 317, 20);
      t.Endereco.Bairro = Posicao(l, 337, 40);
      t.Endereco.xMunicipio = Posicao(l, 377, 40);
      t.Endereco.UF = Posicao(l, 417, 2);
      t.Endereco.CEP = Posicao(l, 419, 8);
      t.Endereco.xPais = Posicao(l, 427, 50);
      t.Contato.Email = Posicao(l, 477, 152);
      std::string disc = Posicao(l, 629, 1000);
      // A record is a single line, so the service text carries its line breaks as "|"; they become
      // CR LF in the note.
      qv::text::TrocaTodos(disc, "|", "\r\n");
      n.Servico.Discriminacao = disc;
      break;
    }
    case '3': {
      // Each type 3 record adds an item, while the description, service code and rate kept on the
      // note itself are those of the last such record.
      auto& i = n.Servico.ItemServico.New();
      const std::string q = Posicao(l, 2, 6);
      // A blank or zero quantity counts as 1, so that the total below equals the unit value
      // instead of dropping to zero.
      i.Quantidade = !q.empty() && proprio::NumeroDecimal(q) != 0 ? proprio::NumeroDecimal(q) : 1;
      const std::string desc = Posicao(l, 8, 60);
      i.Descricao = FpQuebradeLinha.empty() ? desc : abrasf::TrocarSemCaixa(desc, FpQuebradeLinha, "\r\n");
      n.Servico.Descricao = desc;
      i.CodServ = n.Servico.CodigoMunicipio = Posicao(l, 68, 9);
      i.ValorUnitario = Currency::FromDouble(Centesimos(l, 77, 15, "ValorUnitario"));
      // The rate comes in hundredths like the amounts: "0250" is 2.5.
      i.Aliquota = v.Aliquota = Centesimos(l, 92, 4, "Aliquota");
      // Computed here, after the quantity has been settled: 3 units of 10.00 give 30.00.
      i.ValorTotal = Currency::FromDouble(i.Quantidade * i.ValorUnitario.ToDouble());
      break;
    }
    case '4': {
      const std::string codigo = Posicao(l, 2, 2);
      const Currency valor = Currency::FromDouble(Centesimos(l, 4, 15, "ValorTributo"));
      // The taxes belong to the note as a whole, so beyond the note's totals they go to its first
      // item. If no record 3 came before, there is no item and just the totals are filled.
      auto* item = n.Servico.ItemServico.Count() > 0 ? &n.Servico.ItemServico[0] : nullptr;
      if (codigo == "01") v.ValorIr = valor;
      else if (codigo == "02") v.ValorPis = valor;
      else if (codigo == "03") v.ValorCofins = valor;
      else if (codigo == "04") v.ValorCsll = valor;
      if (!item) break;
      // An amount under a code other than 01 to 04 replaces the first item's total, the one that
      // record 3 computed from quantity and unit value.
      if (codigo == "01") item->ValorIRRF = valor;
      else if (codigo == "02") item->ValorPIS = valor;
      else if (codigo == "03") item->ValorCOFINS = valor;
      else if (codigo == "04") item->ValorCSLL = valor;
      else item->ValorTotal = valor;
      break;
    }
    default: break;
  }
}

// ---- Provider ----------------------------------------------------------------------------------------------

namespace {

// The codes are text as the service sends them in SituacaoArq, minus sign included.
// LerRespostaConsultaLoteRps writes the "1" of this table by hand when a return file is accepted,
// so the two must stay in step.
constexpr TCodigo<TSituacaoLoteRps> kSituacaoBarueri[] = {{sLoteNaoProcessado, "-2"},
                                                         {sLoteEmProcessamento, "-1"},
                                                         {sLoteValidado, "0"},
                                                         {sLoteImportado, "1"},
                                                         {sLoteProcessadoErro, "2"}};
// Descriptions for the same five states as the table above; a state added there needs its line
// here for the status query to describe it.
constexpr TCodigo<TSituacaoLoteRps> kSituacaoDescrBarueri[] = {{sLoteNaoProcessado, "Aguardando Processamento"},
                                                              {sLoteEmProcessamento, "Em Processamento"},
                                                              {sLoteValidado, "Arquivo Validado"},
                                                              {sLoteImportado, "Arquivo Importado"},
                                                              {sLoteProcessadoErro, "Arquivo com Erros"}};
constexpr TCodigo<TTipoTributacaoRPS> kTributacaoBarueri[] = {
    {ttTribnoMun, "1"}, {ttTribforaMun, "2"}, {ttTribnoMunIsento, "3"}, {ttTribnoMunSuspensa, "4"}};

}  // namespace

// The base class sets its defaults first and this method overrides them; in the reverse order, the
// base would undo the choices made here.
void TNFSeProviderISSBarueri::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.Identificador.clear();
  g.UseCertificateHTTP = true;
  // A lot is answered with a protocol and not with the note, which is why the status and lot
  // queries are enabled below.
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaNFSe = false;
  g.FormatoArqRecibo = tfaTxt;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarServicoTomado = s.CancelarNfse = true;
  g.Particularidades.PermiteMaisDeUmServico = true;
  AplicarNameSpaceMensagens(kNameSpaceISSBarueri);
  auto& m = GetConfigMsgDados();
  m.Prefixo = "nfe";
  // These root names match the ones written into the messages by Envio and PedidoBarueri, so a
  // change to one of them has to be made in both places.
  m.LoteRps.DocElemento = "NFeLoteEnviarArquivo";
  m.ConsultarSituacao.DocElemento = "NFeLoteStatusArquivo";
  m.ConsultarLote.DocElemento = "NFeLoteBaixarArquivo";
  m.ConsultarNFSe.DocElemento = "ConsultaNFeRecebidaPeriodo";
  m.GerarNSLoteRps = m.GerarPrestadorLoteRps = m.UsarNumLoteConsLote = false;
  GetConfigSchemas().Validar = false;
  Tabelas().SituacaoLoteRps.Linhas = kSituacaoBarueri;
  Tabelas().SituacaoLoteRpsDescr.Linhas = kSituacaoDescrBarueri;
  Tabelas().TipoTributacaoRPS.Linhas = kTributacaoBarueri;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderISSBarueri::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_ISSBarueri>(*this, aNFSe);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderISSBarueri::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_ISSBarueri>(*this, aNFSe);
}
// A method without an address in the configuration fails here with a clear code, before a client
// exists or a connection is tried.
std::unique_ptr<TNFSeXWebservice> TNFSeProviderISSBarueri::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = ObterUrlServico(aMetodo);
  if (url.empty()) throw dfe::EDFeException("ERR_SEM_URL");
  return std::make_unique<TNFSeXWebserviceISSBarueri>(Componente(), aMetodo, url, "POST", "application/soap+xml");
}

// Shared by emission and cancellation, which differ in the file name and the records they pass in.
// Base64 carries the records' CR LF and any "<" or "&" through the XML unchanged. ApenasValidaArq
// is false so that the file is processed and not merely checked.
std::string TNFSeProviderISSBarueri::Envio(const std::string& Arquivo, const std::string& Remessa) {
  const auto& e = Configuracoes().Geral().Emitente;
  return PreencherModelo("<NFeLoteEnviarArquivo xmlns=\"%Ns%\"><InscricaoMunicipal>%IM%</InscricaoMunicipal>"
                         "<CPFCNPJContrib>%C%</CPFCNPJContrib><NomeArquivoRPS>%A%</NomeArquivoRPS>"
                         "<ApenasValidaArq>false</ApenasValidaArq><ArquivoRPSBase64>%B%</ArquivoRPSBase64>"
                         "</NFeLoteEnviarArquivo>",
                         {{"Ns", kNameSpaceISSBarueri},
                          {"IM", e.InscMun},
                          {"C", e.CNPJ},
                          {"A", Arquivo},
                          {"B", qv::data::base64::Encode(Remessa)}});
}

void TNFSeProviderISSBarueri::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  auto& notas = Componente().NotasFiscais();
  // The file is named after the first note's RPS number: 123 gives "Rps-0123.txt". With no notes,
  // or with an empty number, the clock supplies the name.
  std::string chave = notas.Count() > 0 ? notas[0].NFSe().IdentificacaoRps.Numero : std::string();
  if (chave.empty()) chave = AgoraRemessa();
  Response.ArquivoEnvio = Envio("Rps-0" + chave + ".txt", Params.Xml);
}

void TNFSeProviderISSBarueri::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                   const std::string& AListTag, const std::string&) {
  // Accepts a null root and a reply without the message group; both add nothing.
  TXmlNode* lista = Raiz ? Raiz->Childrens().FindAnyNs(AListTag) : nullptr;
  if (!lista) return;
  const std::string codigo = TextoFilho(lista, "Codigo");
  // The service uses the same group to report success, under the code OK200. Anything else in the
  // group becomes an error, even with an empty code.
  if (codigo == "OK200") return;
  auto& e = Response.Erros.New();
  e.Codigo = codigo;
  e.Descricao = TextoFilho(lista, "Mensagem");
  e.Correcao = TextoFilho(lista, "Correcao");
}

void TNFSeProviderISSBarueri::LerProtocolo(TNFSeWebserviceResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "ListaMensagemRetorno", "");
    Response.Data = dfe::Agora();
    Response.Protocolo = TextoFilho(raiz, "ProtocoloRemessa");
    // An absent protocol is an error of its own only when the service reported none, so a refused
    // remessa shows the service's reason alone. With no error and no protocol, the reply would
    // otherwise pass for a success that cannot be followed up.
    if (Response.Erros.Count() == 0 && Response.Protocolo.empty()) {
      auto& e = Response.Erros.New();
      e.Codigo = "X999";
      e.Descricao = raiz->LocalName() + " sem o elemento ProtocoloRemessa";
    }
  });
}

// Emission and cancellation send the same kind of message and get the same kind of reply, so one
// reading serves both.
void TNFSeProviderISSBarueri::LerRespostaEmite(TNFSeEmiteResponse& Response) { LerProtocolo(Response); }
void TNFSeProviderISSBarueri::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) { LerProtocolo(Response); }

namespace {
std::string PedidoBarueri(const char* Raiz, const std::string& IM, const std::string& Cnpj, const char* Tag,
                          const std::string& Valor) {
  // The status query and the file download have the same shape and differ in the root and in one
  // element. That element's name fills both its opening and its closing tag, and so does the
  // root's.
  return PreencherModelo("<%R% xmlns=\"%Ns%\"><InscricaoMunicipal>%IM%</InscricaoMunicipal><CPFCNPJContrib>%C%"
                         "</CPFCNPJContrib><%T%>%V%</%T%></%R%>",
                         {{"R", Raiz}, {"Ns", kNameSpaceISSBarueri}, {"IM", IM}, {"C", Cnpj}, {"T", Tag}, {"V", Valor}});
}
}  // namespace

void TNFSeProviderISSBarueri::MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  // Without a protocol there is nothing to ask for: the error is recorded and ArquivoEnvio is left
  // as it was.
  if (Response.Protocolo.empty()) return proprio::ErroMotor(Response, "X101");
  const auto& e = Configuracoes().Geral().Emitente;
  Response.ArquivoEnvio = PedidoBarueri("NFeLoteStatusArquivo", e.InscMun, e.CNPJ, "ProtocoloRemessa", Response.Protocolo);
}

void TNFSeProviderISSBarueri::LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "ListaMensagemRetorno", "");
    TXmlNode* lista = raiz->Childrens().FindAnyNs("ListaNfeArquivosRPS");
    if (!lista) return proprio::ErroMotor(Response, "X201");
    const std::string data = TextoFilho(lista, "DataEnvioArq");
    // The date is secondary here: one that cannot be read becomes 0, so the status in the same
    // reply is not lost.
    try {
      Response.Data = data.empty() ? 0 : XmlBase::LerDataHora(data);
    } catch (const std::exception&) {
      Response.Data = 0;
    }
    Response.NumeroRps = TextoFilho(lista, "CodigoRemessa");
    // From here on, Protocolo holds the name of the return file and no longer the remessa's
    // protocol. MontarPedidoConsultaLoteRps sends it as NomeArqRetorno, so a caller has to run
    // this query first and carry the value over.
    Response.Protocolo = TextoFilho(lista, "NomeArqRetorno");
    Response.Situacao = TextoFilho(lista, "SituacaoArq");
    bool ok = false;
    const auto s = StrToSituacaoLoteRps(ok, Response.Situacao);
    // A status code outside the table leaves the description empty, while Situacao keeps the code
    // as received.
    Response.DescSituacao = ok ? SituacaoLoteRpsToDescr(s) : std::string();
  });
}

void TNFSeProviderISSBarueri::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  if (Response.Protocolo.empty()) return proprio::ErroMotor(Response, "X101");
  const auto& e = Configuracoes().Geral().Emitente;
  // Protocolo must be the file name returned by the status query here, not the protocol returned
  // when the remessa was sent.
  Response.ArquivoEnvio = PedidoBarueri("NFeLoteBaixarArquivo", e.InscMun, e.CNPJ, "NomeArqRetorno", Response.Protocolo);
}

// Unpacks the return file in stages: decode, split into lines, collect error codes, then read the
// note's data. Any error found along the way ends the reading before a note is stored. On success,
// it tries to get the note's XML from the city's page and falls back on the file's own records.
void TNFSeProviderISSBarueri::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "ListaMensagemRetorno", "");
    const std::string b64 = TextoFilho(raiz, "ArquivoRPSBase64");
    if (b64.empty()) return proprio::ErroMotor(Response, "X201");
    const auto bytes = qv::data::base64::Decode(b64);
    if (!bytes) return proprio::ErroMotor(Response, "X999", "Arquivo de retorno fora do Base64");
    std::vector<std::string> linhas;
    // The decoded bytes are treated as Windows-1252 and converted before splitting, so
    // descriptions and names reach the note as UTF-8.
    std::istringstream in(qv::text::Windows1252ParaUtf8(*bytes));
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      linhas.push_back(l);
    }
    // The first two lines are used by index further down, as header and note record, so both must
    // exist.
    if (linhas.size() < 2) return proprio::ErroMotor(Response, "X999", "Arquivo de retorno sem o registro da NF-e");
    // The codes of a rejected record follow its 1970 characters, separated by ";" or blanks.
    for (const auto& l : linhas) {
      // The length test comes first, which also keeps l[0] from being read on an empty line.
      // Records of 1970 characters or fewer carry no codes.
      if (l.size() <= 1971 - 1 || std::string("1239").find(l[0]) == std::string::npos) continue;
      // Index 1970 is the character at position 1971. A tail of "204;217" becomes "204 217" and
      // gives two errors, 204 and 217.
      std::string codigos(qv::text::Apara(l.substr(1970)));
      for (char& c : codigos)
        if (c == ';') c = ' ';
      std::istringstream cs(codigos);
      for (std::string c; cs >> c;) {
        // A code may come in double quotes, which the catalogue's keys do not have.
        if (c.size() >= 2 && c.front() == '"' && c.back() == '"') c = c.substr(1, c.size() - 2);
        auto& e = Response.Erros.New();
        e.Codigo = c;
        std::tie(e.Descricao, e.Correcao) = ErroRemessaISSBarueri(c);
      }
    }
    // Same extraction as for record 1 in LerLinha. It comes before the error check, so a rejected
    // file still tells which RPS it refers to.
    const auto p = linhas[0].find("PMB002");
    std::string rps = p == std::string::npos ? linhas[0] : linhas[0].substr(p);
    qv::text::TrocaTodos(rps, "PMB002", "");
    Response.NumeroRps = std::string(qv::text::Apara(rps));
    // Stops on a rejected file. A first line of 26 characters or fewer also stops here, leaving no
    // error and just NumeroRps filled in.
    if (Response.Erros.Count() > 0 || linhas[0].size() <= 26) return;
    const std::string& nf = linhas[1];
    Response.Situacao = "1";
    Response.DescSituacao = "Arquivo Importado";
    // Protocolo changes meaning once more: it now holds the text that LerLinha stores as the
    // verification code, read from the same position. The link below is built from it, so this has
    // to come first.
    Response.Protocolo = Posicao(nf, 27, 24);
    Response.NumeroNota = Posicao(nf, 7, 6);
    Response.SerieRps = Posicao(nf, 51, 4);
    Response.SerieNota = Posicao(nf, 2, 5);
    const std::string data = Posicao(nf, 13, 8), hora = Posicao(nf, 21, 6);
    if (data.size() == 8 && qv::text::TodosDigitos(data)) {
      // As in LerLinha, a date without a valid time is taken as midnight.
      const bool comHora = hora.size() == 6 && qv::text::TodosDigitos(hora);
      Response.Data = dfe::EncodeDateTime(qv::text::LeInteiro<int>(data.substr(0, 4)).value_or(0), qv::text::LeInteiro<int>(data.substr(4, 2)).value_or(0),
                                          qv::text::LeInteiro<int>(data.substr(6, 2)).value_or(0), comHora ? qv::text::LeInteiro<int>(hora.substr(0, 2)).value_or(0) : 0,
                                          comHora ? qv::text::LeInteiro<int>(hora.substr(2, 2)).value_or(0) : 0,
                                          comHora ? qv::text::LeInteiro<int>(hora.substr(4, 2)).value_or(0) : 0);
    }
    // The values come from the service, but they go into an address: encoded, so none changes it.
    Response.Link = PaginaNFe() + "?codigoautenticidade=" + qv::platform::urlEncode(Response.Protocolo) +
                    "&numdoc=" + qv::platform::urlEncode(Posicao(nf, 94, 14));
    // An empty result means the page did not return a note. The file's lines are then joined again
    // with CR LF, a form that LerXml accepts as records, so there is something to store in both
    // cases.
    std::string texto = BuscarPaginaNFe(Response.Link);
    if (texto.empty())
      for (const auto& l : linhas) texto += l + "\r\n";
    auto& notas = Componente().NotasFiscais();
    // The returned file writes the RPS number with the zeros of its field: the note is found either way.
    TNotaFiscal* nota = notas.FindByRps(Response.NumeroRps);
    if (!nota) {
      // "0000000123" is searched again as "123". A number made up of zeros has no first other
      // digit, and the second search is skipped.
      const auto i = Response.NumeroRps.find_first_not_of('0');
      if (i != std::string::npos) nota = notas.FindByRps(Response.NumeroRps.substr(i));
    }
    GravarArquivoNota(GuardarXmlNotaRetornada(nota, texto));
  });
}

std::string TNFSeProviderISSBarueri::PaginaNFe() {
  const bool producao = Configuracoes().WebServices().Ambiente == dfeConversao::taProducao;
  // An address set in the configuration for the current environment takes precedence over the
  // fixed ones below.
  const std::string& registro =
      producao ? ConfigWebServices().Producao().LinkURL() : ConfigWebServices().Homologacao().LinkURL();
  if (!registro.empty()) return registro;
  return producao ? "https://www.barueri.sp.gov.br/nfe/xmlNFe.ashx"
                  : "https://testeeiss.barueri.sp.gov.br/nfe/xmlNFe.ashx";
}

std::string TNFSeProviderISSBarueri::BuscarPaginaNFe(const std::string& Link) {
  const std::string pagina = Componente().SSL().HTTPGet(Link);
  // The page can answer with something other than a note, so the expected element is checked
  // before any conversion. The empty return tells the caller to use the return file instead.
  if (pagina.empty() || pagina.find("<ConsultarNfeServPrestadoResposta") == std::string::npos) return {};
  std::string xml = TNFSeProviderProprio::ConverterXmlParaUTF8(pagina);
  // rfind with position 0 tests just the start of the text. The declaration is added when there is
  // none, as the text has been converted to UTF-8 by then.
  if (xml.rfind("<?xml", 0) != 0) xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml;
  // The tree serves as a check and is thrown away; the text itself is what gets returned and
  // stored.
  dfe::TXmlDocument doc;
  doc.LoadFromXml(xml);  // a page that is not well-formed is a reading failure
  return xml;
}

// Each filter is left out when it is empty, so the message carries just what the caller filled in;
// the page number goes in every time.
void TNFSeProviderISSBarueri::MontarPedidoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  Response.Metodo = tmConsultarNFSeServicoTomado;
  std::string corpo;
  if (!inf.CNPJTomador.empty())
    corpo += PreencherModelo("<CPFCNPJTomador>%C%</CPFCNPJTomador>", {{"C", inf.CNPJTomador}});
  // The period is sent as a pair: with one of the two dates unset, neither goes out.
  if (inf.DataInicial > 0 && inf.DataFinal > 0)
    corpo += "<DataInicial>" + dfe::FormatDateTime("yyyy-mm-dd", inf.DataInicial) + "</DataInicial><DataFinal>" +
             dfe::FormatDateTime("yyyy-mm-dd", inf.DataFinal) + "</DataFinal>";
  if (!inf.CNPJPrestador.empty())
    corpo += PreencherModelo("<CPFCNPJPrestador>%C%</CPFCNPJPrestador>", {{"C", inf.CNPJPrestador}});
  Response.ArquivoEnvio = std::string("<NFeRecebidaPeriodo xmlns=\"") + kNameSpaceISSBarueri + "\">" + corpo +
                          "<Pagina>" + std::to_string(inf.Pagina) + "</Pagina></NFeRecebidaPeriodo>";
}

void TNFSeProviderISSBarueri::LerRespostaConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) {
  auto& notas = Componente().NotasFiscais();
  // The list is emptied before the reply is read, so afterwards it holds no notes from earlier
  // work, even if the reading fails. Notes not yet sent must not be waiting in it.
  notas.Clear();
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "ListaMensagemRetorno", "");
    TXmlNode* lista = raiz->Childrens().FindAnyNs("ListaNfe");
    // The notes may come inside ListaNfe or directly under the root. Messages are looked for at
    // the root and, when there is a list, inside it as well.
    if (!lista) lista = raiz;
    else ColetarMensagens(lista, Response, "ListaMensagemRetorno", "");
    const auto compNfe = lista->Childrens().FindAllAnyNs("CompNfe");
    if (compNfe.empty()) return proprio::ErroMotor(Response, "X203");
    for (TXmlNode* comp : compNfe) {
      const std::string numero = TextoFilho(FilhoBa(FilhoBa(comp, "Nfe"), "InfNFe"), "NumeroNfe");
      // Each note is stored as its own CompNfe element. That is the form LerXml recognises through
      // ComNotaTomadaBa, and ElementoNfeBa then finds Nfe/InfNFe directly under it. The search by
      // number can match just notes stored since the Clear above.
      GravarArquivoNota(GuardarXmlNotaRetornada(notas.FindByNFSe(numero), comp->OuterXml()));
    }
  });
}

// A cancellation is a complete remessa written from the note, not a short message with its number,
// so the note has to be loaded first. The method changes that note: its status, reason and code
// stay set after the call.
void TNFSeProviderISSBarueri::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  auto& notas = Componente().NotasFiscais();
  // The four checks do not stop at the first failure, so the caller sees everything that has to be
  // filled in at once.
  if (inf.NumeroNFSe.empty()) proprio::ErroMotor(Response, "X108");
  if (inf.CodCancelamento.empty()) proprio::ErroMotor(Response, "X109");
  if (inf.MotCancelamento.empty()) proprio::ErroMotor(Response, "X110");
  if (notas.Count() == 0) proprio::ErroMotor(Response, "X002");
  if (Response.Erros.Count() > 0) {
    Response.Sucesso = false;
    return;
  }
  // The RPS number is preferred when given, and the search on the next line uses the same choice.
  // The key also names the file: RPS 123 gives "Rps-Canc-123.txt".
  const std::string chave = inf.NumeroRps > 0 ? std::to_string(inf.NumeroRps) : inf.NumeroNFSe;
  TNotaFiscal* nota = inf.NumeroRps > 0 ? notas.FindByRps(chave) : notas.FindByNFSe(chave);
  if (!nota) nota = &notas[0];
  auto& n = nota->NFSe();
  // The three fields must be set before GerarXML: the status makes the writer put "C" and the
  // cancellation block into record 2, and the reason and code go into that block.
  n.StatusRps = srCancelado;
  n.MotivoCancelamento = inf.MotCancelamento;
  n.CodigoCancelamento = inf.CodCancelamento;
  nota->GerarXML();
  GravarArquivoRps(*nota);
  // XmlRps holds the records generated just above, so the regeneration cannot be left out even
  // when the note was generated before.
  Response.ArquivoEnvio = Envio("Rps-Canc-" + chave + ".txt", nota->XmlRps);
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceISSBarueri::Chamar(const std::string& Operacao, const std::string& Msg,
                                                  bool ComNameSpace) {
  // Keeps the message as it was before the envelope is put around it.
  FPMsgOrig = Msg;
  const std::string abre = ComNameSpace ? "<nfe:" + Operacao + "  xmlns=\"" + kNameSpaceISSBarueri + "\">"
                                        : "<nfe:" + Operacao + ">";
  // The inner message is XML sent as text. Inside CDATA its tags are not parsed as part of the
  // envelope.
  const std::string corpo = abre + "<nfe:VersaoSchema>1</nfe:VersaoSchema><nfe:MensagemXML>" +
                            XmlBase::IncluirCDATA(Msg) + "</nfe:MensagemXML></nfe:" + Operacao + ">";
  // The action and the result element both derive from the operation's name: NFeLoteStatusArquivo
  // is answered in NFeLoteStatusArquivoResult. The nfe prefix used in the body is declared by the
  // last argument.
  return Executar(std::string(kNameSpaceISSBarueri) + "/" + Operacao, corpo, {Operacao + "Result"},
                  {std::string("xmlns:nfe=\"") + kNameSpaceISSBarueri + "\""});
}

std::string TNFSeXWebserviceISSBarueri::Recepcionar(const std::string&, const std::string& AMSG) {
  return Chamar("NFeLoteEnviarArquivo", AMSG);
}
std::string TNFSeXWebserviceISSBarueri::ConsultarSituacao(const std::string&, const std::string& AMSG) {
  return Chamar("NFeLoteStatusArquivo", AMSG);
}
std::string TNFSeXWebserviceISSBarueri::ConsultarLote(const std::string&, const std::string& AMSG) {
  return Chamar("NFeLoteBaixarArquivo", AMSG);
}
std::string TNFSeXWebserviceISSBarueri::Cancelar(const std::string&, const std::string& AMSG) {
  // Cancelling uses the same operation as sending; what makes it a cancellation is the content of
  // the records.
  return Chamar("NFeLoteEnviarArquivo", AMSG);
}
std::string TNFSeXWebserviceISSBarueri::ConsultarNFSeServicoTomado(const std::string&, const std::string& AMSG) {
  // The one operation here that declares the default namespace on its own element, besides the nfe
  // prefix.
  return Chamar("ConsultaNFeRecebidaPeriodo", AMSG, true);
}

}  // namespace nfse::provider
