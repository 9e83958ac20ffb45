-- The searches compare the active flags upper-cased, as they compare every text ("UPPER( ATIVO ) =
-- UPPER( 'S' )"). Without statistics of that expression the planner takes one row in two hundred
-- for active where nine in ten are, and it then sorts a whole network to give a few of its rows:
-- over 100,000 products a page of 500 took 216 ms against 23 ms with them, and a search of people
-- by name or by tag a fifth less. The statistics are taken now and by every later ANALYZE.
CREATE STATISTICS IF NOT EXISTS produto_ativo_maiusculo ON (upper(pro_fl_ativo::text)) FROM public.produto;
CREATE STATISTICS IF NOT EXISTS pessoa_ativo_maiusculo ON (upper(pes_fl_ativo::text)) FROM public.pessoa;
ANALYZE public.produto;
ANALYZE public.pessoa;
