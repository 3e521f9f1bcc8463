/*
 * The FreeType modules of the browser build: the game's fonts are TrueType, so only the TrueType
 * driver, its sfnt tables, the auto-hinter and the two rasterisers are kept (a third of the
 * library's code). scripts/web hands this file to FreeType's build twice: first as a forced
 * include, which names it as FreeType's module list, then as that list, read by ftinit.c.
 */
#ifndef FT_CONFIG_MODULES_H
#define FT_CONFIG_MODULES_H <freetype-modules.h>
#else
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
#endif
