#include "bankslips/Tabelas.h"

#include "bankslips/Campos.h"
#include "platform/text/Texto.h"

#include <algorithm>

namespace qv::boleto {

namespace {

// The FEBRABAN CNAB 240 reasons of a refused entry (codes 01-67, 88, 99 and A1-A9), as the banks that follow
// the standard word them.
constexpr TMotivoFebraban kMotivosFebraban240[] = {
    {1, "Codigo do banco invalido"},
    {2, "Codigo do registro detalhe invalido"},
    {3, "Codigo do segmento invalido"},
    {4, "Codigo do movimento nao permitido para carteira"},
    {5, "Codigo de movimento invalido"},
    {6, "Tipo/numero de inscricao do cedente Invalidos"},
    {7, "Agencia/Conta/DV invalido"},
    {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"},
    {11, "Forma de cadastramento do titulo invalido"},
    {12, "Tipo de documento invalido"},
    {13, "Identificacao da emissao do bloqueto invalida"},
    {14, "Identificacao da distribuicao do bloqueto invalida"},
    {15, "Caracteristicas da cobranca incompativeis"},
    {16, "Data de vencimento invalida"},
    {17, "Data de vencimento anterior a data de emissao"},
    {18, "Vencimento fora do prazo de operacao"},
    {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, "Valor do titulo invalido"},
    {21, "Especie do titulo invalida"},
    {22, "Especie nao permitida para a carteira"},
    {23, "Aceite invalido"},
    {24, "Data da emissao invalida"},
    {25, "Data da emissao posterior a data"},
    {26, "Codigo de juros de mora invalido"},
    {27, "Valor/Taxa de juros de mora invalido"},
    {28, "Codigo do desconto invalido"},
    {29, "Valor do desconto maior ou igual ao valor do titulo "},
    {30, "Desconto a conceder nao confere"},
    {31, "Concessao de desconto - ja existe desconto anterior"},
    {32, "Valor do IOF invalido"},
    {33, "Valor do abatimento invalido"},
    {34, "Valor do abatimento maior ou igual ao valor do titulo"},
    {35, "Abatimento a conceder nao confere"},
    {36, "Concessao de abatimento - ja existe abatimento anterior"},
    {37, "Codigo para protesto invalido"},
    {38, "Prazo para protesto invalido"},
    {39, "Pedido de protesto nao permitido para o titulo"},
    {40, "Titulo com ordem de protesto emitida"},
    {41, "Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
    {42, "Codigo para baixa/devolucao invalido"},
    {43, "Prazo para baixa/devolucao invalido"},
    {44, "Codigo da moeda invalido"},
    {45, "Nome do sacado nao informado"},
    {46, "Tipo/numero de inscricao do sacado invalidos"},
    {47, "Endereco do sacado nao informado"},
    {48, "CEP invalido"},
    {49, "CEP sem praca de cobranca /nao localizado"},
    {50, "CEP referente a um Banco Correspondente"},
    {51, "CEP incompativel com a unidade da federacao"},
    {52, "Unidade da federacao invalida"},
    {53, "Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, "Sacador/Avalista nao informado"},
    {55, "Nosso numero no Banco Correspondente nao informado"},
    {56, "Codigo do Banco Correspondente nao informado"},
    {57, "Codigo da multa invalido"},
    {58, "Data da multa invalida"},
    {59, "Valor/Percentual da multa invalido"},
    {60, "Movimento para titulo nao cadastrado"},
    {61, "Alteracao da agencia cobradora/dv invalida"},
    {62, "Tipo de impressao invalido"},
    {63, "Entrada para titulo ja cadastrado"},
    {64, "Numero da linha invalido"},
    {65, "Codigo do banco para debito invalido"},
    {66, "Agencia/conta/DV para debito invalido"},
    {67, "Dados para debito incompativel com a identificacao da emissao do bloqueto"},
    {88, "Arquivo em duplicidade"},
    {99, "Contrato inexistente"},
    {101, "Rejeição da alteração do número controle do participante"},
    {102, "Rejeição da alteração dos dados do Pagador"},
    {103, "Rejeição da alteração dos dados do Sacador/avalista"},
    {104, "Pagador DDA"},
    {105, "Registro Rejeitado – Título já Liquidado"},
    {106, "Código do Convenente Inválido ou Encerrado"},
    {107, "Título já se encontra na situação Pretendida"},
    {108, "Valor do Abatimento inválido para cancelamento"},
    {109, "Não autoriza pagamento parcial"},
};

// The FEBRABAN CNAB 240 reasons of a fee debited (codes 01-20).
constexpr TMotivoFebraban kTarifasFebraban240[] = {
    {1, "Tarifa de Extrato de Posição"},
    {2, "Tarifa de Manutenção de Título Vencido"},
    {3, "Tarifa de Sustação"},
    {4, "Tarifa de Protesto"},
    {5, "Tarifa de Outras Instruções"},
    {6, "Tarifa de Outras Ocorrências"},
    {7, "Tarifa de Envio de Duplicata ao Sacado"},
    {8, "Custas de Protesto"},
    {9, "Custas de Sustação de Protesto"},
    {10, "Custas de Cartório Distribuidor"},
    {11, "Custas de Edital"},
    {12, "Tarifa Sobre Devolução de Título Vencido"},
    {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "Tarifa Sobre Reapresentação Automática"},
    {15, "Tarifa Sobre Rateio de Crédito"},
    {16, "Tarifa Sobre Informações Via Fax"},
    {17, "Tarifa Sobre Prorrogação de Vencimento"},
    {18, "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};

// A row of a standard table in the bank's style, the bank's own rows first.
std::optional<std::string> NaTabelaFebraban(std::span<const TMotivoFebraban> padrao, int codigo, TPrefixoMotivo prefixo,
                                            std::span<const TMotivoFebraban> proprios) {
  for (const auto& m : proprios)
    if (m.codigo == codigo) return std::string(m.texto);
  for (const auto& m : padrao) {
    if (m.codigo != codigo) continue;
    if (codigo > 100 || prefixo == TPrefixoMotivo::Nenhum) return std::string(m.texto);
    const std::string numero = ZerosAEsquerda(std::to_string(codigo), 2);
    const char* separador = prefixo == TPrefixoMotivo::Hifen              ? "-"
                            : prefixo == TPrefixoMotivo::TravessaoEspacado ? " – "
                                                                           : " - ";
    return numero + separador + std::string(m.texto);
  }
  return std::nullopt;
}

}  // namespace

const TLinhaOcorrencia* OcorrenciaDoCodigo(int codigo,
                                           std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  for (const auto& tabela : tabelas)
    for (const auto& l : tabela)
      if (l.codigo == codigo) return &l;
  return nullptr;
}

const TLinhaOcorrencia* OcorrenciaDoTipo(TZIRoTipoOcorrencia tipo,
                                         std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  for (const auto& tabela : tabelas)
    for (const auto& l : tabela)
      if (l.tipo == tipo) return &l;
  return nullptr;
}

std::optional<std::string_view> TextoMotivo(std::span<const TGrupoMotivos> grupos, TZIRoTipoOcorrencia tipo,
                                            std::string_view codigo) {
  const std::string_view procurado = qv::text::Apara(codigo);
  const auto numero = NumeroDoTexto(procurado);
  for (const auto& g : grupos) {
    if (std::find(g.tipos.begin(), g.tipos.end(), tipo) == g.tipos.end()) continue;
    for (const auto& m : g.motivos) {
      const auto n = NumeroDoTexto(m.codigo);
      if (numero ? (n && *n == *numero) : (!n && qv::text::IguaisSemCaixa(m.codigo, procurado))) return m.texto;
    }
  }
  return std::nullopt;
}

std::optional<std::string> MotivoFebraban240(int codigo, TPrefixoMotivo prefixo,
                                             std::span<const TMotivoFebraban> proprios) {
  return NaTabelaFebraban(kMotivosFebraban240, codigo, prefixo, proprios);
}

std::optional<std::string> TarifaFebraban240(int codigo, TPrefixoMotivo prefixo,
                                             std::span<const TMotivoFebraban> proprios) {
  return NaTabelaFebraban(kTarifasFebraban240, codigo, prefixo, proprios);
}

TZIRoTipoOcorrencia TipoDoCodigo(int codigo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas,
                                 TZIRoTipoOcorrencia padrao) {
  const TLinhaOcorrencia* l = OcorrenciaDoCodigo(codigo, tabelas);
  return l ? l->tipo : padrao;
}

std::string CodigoDoTipo(TZIRoTipoOcorrencia tipo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas,
                         std::string_view padrao) {
  const TLinhaOcorrencia* l = OcorrenciaDoTipo(tipo, tabelas);
  return l ? ZerosAEsquerda(std::to_string(l->codigo), 2) : std::string(padrao);
}

std::string TextoDoCodigo(std::string_view codigo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  const auto n = NumeroDoTexto(codigo);
  const TLinhaOcorrencia* l = n ? OcorrenciaDoCodigo(static_cast<int>(*n), tabelas) : nullptr;
  return l ? std::string(l->texto) : std::string();
}

std::string CodigoDaEspecie(std::span<const TLinhaEspecie> tabela, std::string_view sigla, std::string_view padrao) {
  for (const auto& e : tabela)
    if (e.sigla == sigla) return std::string(e.codigo);
  return std::string(padrao);
}

std::string CodigoDaEspecieSemCaixa(std::span<const TLinhaEspecie> tabela, std::string_view sigla,
                                    std::string_view padrao) {
  for (const auto& e : tabela)
    if (qv::text::IguaisSemCaixa(e.sigla, sigla)) return std::string(e.codigo);
  return std::string(padrao);
}

std::string CodigoDaRemessa(std::span<const TLinhaRemessa> tabela, TZIRoTipoOcorrencia tipo, bool c240) {
  for (const auto& l : tabela) {
    const std::string_view codigo = c240 ? l.c240 : l.c400;
    if (l.tipo == tipo && !codigo.empty()) return std::string(codigo);
  }
  return "01";
}

std::string CodigoDoMovimento(std::span<const TLinhaMovimento> tabela, TZIRoTipoOcorrencia tipo) {
  for (const auto& m : tabela)
    if (m.tipo == tipo) return ZerosAEsquerda(std::to_string(m.codigo), 2);
  return "01";
}

TZIRoTipoOcorrencia TipoDoMovimento(std::span<const TLinhaMovimento> tabela, int codigo) {
  for (const auto& m : tabela)
    if (m.codigo == codigo) return m.tipo;
  return TZIRoTipoOcorrencia::toRemessaRegistrar;
}

std::string CodigoDaOcorrencia(TZIRoTipoOcorrencia tipo,
                               std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  return CodigoDoTipo(tipo, tabelas, "02");
}

std::string TextoDaOcorrencia(TZIRoTipoOcorrencia tipo, std::initializer_list<std::span<const TLinhaOcorrencia>> tabelas) {
  return TextoDoCodigo(CodigoDaOcorrencia(tipo, tabelas), tabelas);
}

namespace {

const TOcorrenciasDoLayout& DoLayout(const TOcorrenciasRetorno& o, bool c240) { return c240 ? o.c240 : o.c400; }

const TLinhaOcorrencia* NaTabela(std::span<const TLinhaOcorrencia> tabela, int codigo) {
  for (const auto& l : tabela)
    if (l.codigo == codigo) return &l;
  return nullptr;
}

const TLinhaOcorrencia* NaTabela(std::span<const TLinhaOcorrencia> tabela, TZIRoTipoOcorrencia tipo) {
  for (const auto& l : tabela)
    if (l.tipo == tipo) return &l;
  return nullptr;
}

template <typename Chave>
const TLinhaOcorrencia* NasTabelas(const TOcorrenciasDoLayout& layout, std::span<const TLinhaOcorrencia> antes,
                                   Chave chave) {
  if (const TLinhaOcorrencia* l = NaTabela(antes, chave)) return l;
  for (const auto& tabela : layout.tabelas)
    if (const TLinhaOcorrencia* l = NaTabela(tabela, chave)) return l;
  return nullptr;
}

}  // namespace

TZIRoTipoOcorrencia TipoDoCodigo(const TOcorrenciasRetorno& o, bool c240, int codigo) {
  const TOcorrenciasDoLayout& layout = DoLayout(o, c240);
  const TLinhaOcorrencia* l = NasTabelas(layout, layout.lidas, codigo);
  return l ? l->tipo : o.tipoPadrao;
}

std::string CodigoDoTipo(const TOcorrenciasRetorno& o, bool c240, TZIRoTipoOcorrencia tipo) {
  const TOcorrenciasDoLayout& layout = DoLayout(o, c240);
  const TLinhaOcorrencia* l = NasTabelas(layout, layout.escritas, tipo);
  return l ? ZerosAEsquerda(std::to_string(l->codigo), 2) : std::string(o.codigoPadrao);
}

std::string TextoDoTipo(const TOcorrenciasRetorno& o, bool c240, TZIRoTipoOcorrencia tipo) {
  const TOcorrenciasDoLayout& layout = DoLayout(o, c240);
  if (o.textoPeloTipo)
    if (const TLinhaOcorrencia* l = NasTabelas(layout, layout.escritas, tipo)) return std::string(l->texto);
  const auto codigo = NumeroDoTexto(CodigoDoTipo(o, c240, tipo));
  const TLinhaOcorrencia* l = codigo ? NasTabelas(layout, {}, static_cast<int>(*codigo)) : nullptr;
  return l ? std::string(l->texto) : std::string();
}

std::string TextoDoMotivo(const TMotivosRetorno& m, TZIRoTipoOcorrencia tipo, int codigo) {
  const auto explica = [tipo](const TGrupoMotivos& g) {
    return std::find(g.tipos.begin(), g.tipos.end(), tipo) != g.tipos.end();
  };
  if (m.soDosGrupos && std::none_of(m.grupos.begin(), m.grupos.end(), explica)) return {};
  const std::string numero = std::to_string(codigo);
  if (const auto texto = TextoMotivo(m.grupos, tipo, numero)) return std::string(*texto);
  if (m.tabela400) return m.tabela400(tipo, codigo);
  if (m.larguraOutros <= 0) return {};
  // A code's text, not a field: the tables that word it by its first digits keep them.
  const std::string zerado = ZerosAEsquerda(numero, m.larguraOutros);
  return (m.corta ? zerado.substr(0, static_cast<std::size_t>(m.larguraOutros)) : zerado) + " - Outros Motivos";
}

}  // namespace qv::boleto
